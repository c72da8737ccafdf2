/*
 * Gathers texts meant for labels and edit boxes and writes them together when a single-shot timer
 * runs out. A text shown through FrameTexts waits under its control, where a newer one replaces
 * it, and the first to wait starts the timer. Its timeout, or a direct call, flushes the batch;
 * ShowText writes at once without waiting.
 */
#include "window/frame_texts.h"

#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>

namespace carovana {

namespace {
// Every text a run writes is plain ASCII, so it is compared without a conversion to UTF-16.
template <typename Control>
void SetIfChanged(Control* control, std::string_view text) {
    const QLatin1String latin1(text.data(), static_cast<qsizetype>(text.size()));
    // Setting an equal text would still drop an edit box's selection and move its cursor.
    if (control->text() != latin1) control->setText(latin1);
}
}  // namespace

void ShowText(QLabel* control, std::string_view text) { SetIfChanged(control, text); }
void ShowText(QLineEdit* control, std::string_view text) { SetIfChanged(control, text); }

FrameTexts::FrameTexts(QObject* parent) : QObject(parent) {
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, &FrameTexts::flush);
}

void FrameTexts::show(QLabel* control, std::string_view text) { keep(control, nullptr, text); }
void FrameTexts::show(QLineEdit* control, std::string_view text) { keep(nullptr, control, text); }

void FrameTexts::keep(QLabel* label, QLineEdit* box, std::string_view text) {
    for (Pending& p : pending_) {
        if (p.label == label && p.box == box) {
            p.text.assign(text);
            return;
        }
    }
    pending_.push_back({label, box, std::string(text)});
    // A running timer is left alone: restarting it at each new text could put the flush off
    // without end.
    if (!frame_.isActive()) frame_.start();
}

void FrameTexts::flush() {
    // After a direct call no timeout is left over, so the next text gets a full interval.
    frame_.stop();
    for (const Pending& p : pending_) {
        if (p.label) ShowText(p.label, p.text);
        if (p.box) ShowText(p.box, p.text);
    }
    pending_.clear();
}

}  // namespace carovana
