// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/access/announcements.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>
#include <QRegularExpression>

#include "diagram/diagram_texts.h"
#include "simulation/tempo_str.h"
#include "window/trip/trip_controller.h"

namespace carovana {

namespace {

QString T(const char* text) { return QCoreApplication::translate("carovana::Access", text); }

// "g/G + o/O = e/f" as a listener wants it: e arrived of f.
QString ArrivedOf(const QString& arrivals) {
    static const QRegularExpression total(QStringLiteral("=\\s*(\\d+)/(\\d+)\\s*$"));
    const QRegularExpressionMatch m = total.match(arrivals);
    if (!m.hasMatch()) return arrivals;
    return T(QT_TRANSLATE_NOOP("carovana::Access", "%1 su %2")).arg(m.captured(1), m.captured(2));
}

const QString kArea = QStringLiteral("Annuncio");

// The announcements' object is read as a label: a screen reader says a label's new name.
QAccessibleInterface* AreaFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String("QWidget") || object->objectName() != kArea) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::StaticText);
}

}  // namespace

std::optional<QString> PhaseAnnouncement(Phase from, Phase to, const QString& elapsed, const QString& arrivals) {
    if (from == to) return std::nullopt;
    switch (to) {
        case Phase::Validated:
            return T(QT_TRANSLATE_NOOP("carovana::Access", "Pronta"));
        case Phase::Running:
            return T(QT_TRANSLATE_NOOP("carovana::Access", "Simulazione in corso"));
        case Phase::Suspended:
            return T(QT_TRANSLATE_NOOP("carovana::Access", "Sospesa"));
        case Phase::Finished:
            return T(QT_TRANSLATE_NOOP("carovana::Access", "Terminata: tempo impiegato %1, giunti %2"))
                .arg(elapsed, ArrivedOf(arrivals));
        case Phase::Cleared:
            return T(QT_TRANSLATE_NOOP("carovana::Access", "Ripristinata"));
        case Phase::NotValidated:
        case Phase::Stepping:    // said when it ends, with its event
        case Phase::Suspending:  // said once the run waits
            return std::nullopt;
    }
    return std::nullopt;
}

QString MomentAnnouncement(double hours, std::span<const RunEvent> events) {
    // The words of the diagram's row, with the motorbike's turns, which a listener cannot see.
    const QString words = EventsWords(events, hours, Turns::Named);
    const QString time = QString::fromStdString(TempoStr(hours));
    return words.isEmpty() ? time : time + T(": ") + words;
}

QString ProgressAnnouncement(const QString& elapsed, const QString& arrivals) {
    return T(QT_TRANSLATE_NOOP("carovana::Access", "Tempo impiegato %1, giunti %2")).arg(elapsed, ArrivedOf(arrivals));
}

Announcements::Announcements(TripController& trip, QWidget& window)
    : QObject(&window), trip_(trip), phase_(trip.phase()) {
    QAccessible::installFactory(&AreaFactory);
    // One pixel in a corner nothing else uses, drawing nothing: a reader finds it, nobody sees it.
    area_ = new QWidget(&window);
    area_->setObjectName(kArea);
    area_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // An interface made before the name was set would not be the label's: it is made afresh.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(area_); made != nullptr && made->role() != QAccessible::StaticText) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    area_->setGeometry(window.width() - 1, window.height() - 1, 1, 1);
    area_->setAccessibleDescription(T(QT_TRANSLATE_NOOP("carovana::Access", "Annunci della simulazione")));
    area_->setAccessibleName(T(QT_TRANSLATE_NOOP("carovana::Access", "Nessuna simulazione")));
    elapsed_ = T("0h00m00s");
    arrivals_ = T("0/0 + 0/0 = 0/0");
    sinceLast_.start();
    connect(&trip_, &TripController::phaseChanged, this, &Announcements::phaseChanged);
    connect(&trip_, &TripController::textsShown, this, &Announcements::textsShown);
    connect(&trip_, &TripController::momentShown, this,
            [this](const ShownMoment& moment) { announce(MomentAnnouncement(moment.hours, moment.events)); });
}

QString Announcements::last() const { return area_->accessibleName(); }

void Announcements::phaseChanged(Phase now) {
    const Phase before = phase_;
    phase_ = now;
    if (now == Phase::Stepping) stepped_ = true;
    if (const auto words = PhaseAnnouncement(before, now, elapsed_, arrivals_)) announce(*words);
    // The step ends at the pass of its event; once the trip's replay is made, the log holds the
    // trip's later events too, so the moment is the one shown, not the log's last event.
    if (now == Phase::Suspended && stepped_) {
        const ShownMoment moment = trip_.moment();
        announce(MomentAnnouncement(moment.hours, moment.events));
    }
    if (now != Phase::Stepping && now != Phase::Suspending) stepped_ = false;
}

// The texts come once per frame: a progress line is said only when a run has gone on for a while
// since anything was last said.
void Announcements::textsShown(const std::vector<ShownText>& texts) {
    for (const ShownText& t : texts) {
        if (t.place == TextPlace::Elapsed) elapsed_ = QString::fromStdString(t.text);
        if (t.place == TextPlace::Arrivals) arrivals_ = QString::fromStdString(t.text);
    }
    if (phase_ == Phase::Running && sinceLast_.elapsed() >= kProgressSeconds * 1000) {
        announce(ProgressAnnouncement(elapsed_, arrivals_));
    }
}

// The name carries the words; a new name is told by the toolkit itself, the same words again by us.
void Announcements::announce(const QString& words) {
    sinceLast_.restart();
    if (area_->accessibleName() != words) {
        area_->setAccessibleName(words);
        return;
    }
    QAccessibleEvent again(area_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&again);
}

}  // namespace carovana
