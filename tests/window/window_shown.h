// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of a trip, to compare two moments or two runs: every cell, the
// track's picture, the texts a run writes (the times, the arrivals, each row's time and legs) and
// the colours of the rows' texts.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QPalette>

#include "window/carovana.h"
#include "window/main/track_view.h"
#include "window/trip/trip_controller.h"

namespace carovana::testing {

struct WindowShown {
    std::vector<Colour> cells;
    QImage picture;
    std::string elapsed, arrivals, predicted;
    std::vector<std::string> impiegato;
    std::vector<std::string> legs;  // d0, d1, d2 of each row
    std::vector<QRgb> textColours;
    bool operator==(const WindowShown&) const = default;
};

inline WindowShown ShownBy(Carovana& w) {
    WindowShown s;
    for (int index = 1; index <= kTrackCells; ++index) s.cells.push_back(w.trip().track().colour(index));
    s.picture = w.controls().trackView->picture();
    s.elapsed = w.controls().Tempo[0]->text().toStdString();
    s.arrivals = w.controls().Giunti->text().toStdString();
    s.predicted = w.controls().Tempo[1]->text().toStdString();
    for (int i = 1; i <= kMaxParticipants; ++i) {
        s.impiegato.push_back(w.controls().Impiegato[i]->text().toStdString());
        for (QLabel* leg : {w.controls().d0[i], w.controls().d1[i], w.controls().d2[i]}) {
            s.legs.push_back(leg->text().toStdString());
        }
        for (QWidget* label : {static_cast<QWidget*>(w.controls().Impiegato[i]), static_cast<QWidget*>(w.controls().VelLabel[i])}) {
            s.textColours.push_back(label->palette().color(QPalette::WindowText).rgb());
        }
    }
    return s;
}

// Where two views differ, said in a few words rather than in 32,448 cells.
inline std::string Difference(const WindowShown& a, const WindowShown& b) {
    std::string d;
    for (std::size_t k = 0; k < a.cells.size() && k < b.cells.size(); ++k) {
        if (a.cells[k] != b.cells[k]) {
            d += " cell " + std::to_string(k + 1);
            break;
        }
    }
    if (a.picture != b.picture) d += " picture";
    if (a.elapsed != b.elapsed) d += " Tempo impiegato " + a.elapsed + " vs " + b.elapsed;
    if (a.arrivals != b.arrivals) d += " Giunti " + a.arrivals + " vs " + b.arrivals;
    if (a.predicted != b.predicted) d += " Tempo previsto";
    if (a.impiegato != b.impiegato) d += " Impiegato";
    if (a.legs != b.legs) d += " legs";
    if (a.textColours != b.textColours) d += " text colours";
    return d.empty() ? "(none)" : d;
}

}  // namespace carovana::testing
