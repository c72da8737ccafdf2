// SPDX-License-Identifier: GPL-3.0-or-later
// Announcements: what a screen reader is told of a run as it happens, in Italian, through the
// toolkit's accessibility events: each change of the run's phase, the moment shown after each
// move through the trip or step, and during a run a short progress line every few seconds.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "simulation/run_listener.h"
#include "window/trip/frame_texts.h"
#include "window/trip/phase.h"

class QWidget;

namespace carovana {

class TripController;

// The words for a phase entered from another, or nothing when it is not worth a word; elapsed and
// arrivals are the texts Tempo(0) and Giunti show.
std::optional<QString> PhaseAnnouncement(Phase from, Phase to, const QString& elapsed, const QString& arrivals);
// "0h18m21s: discesa dalla moto del partecipante 3", with every event of the moment shown at hours,
// as the diagram names them; the time alone when none.
QString MomentAnnouncement(double hours, std::span<const RunEvent> events);
// "Tempo impiegato 0h12m00s, giunti 3 su 8".
QString ProgressAnnouncement(const QString& elapsed, const QString& arrivals);

class Announcements : public QObject {
public:
    // A progress line comes at most once in this many seconds of a run.
    static constexpr int kProgressSeconds = 5;

    // The announcements go out as the name of an object of their own in window, which shows nothing.
    Announcements(TripController& trip, QWidget& window);

    // The last thing said.
    QString last() const;
    QWidget* area() const { return area_; }

private:
    void phaseChanged(Phase now);
    void textsShown(const std::vector<ShownText>& texts);
    void announce(const QString& words);

    TripController& trip_;
    QWidget* area_;
    Phase phase_;
    bool stepped_ = false;  // the suspension ahead ends a step: its event is worth telling
    QString elapsed_, arrivals_;
    QElapsedTimer sinceLast_;
};

}  // namespace carovana
