/*
 * Keeps only the latest text for each control and hands them over together when a single-shot
 * timer fires or flush() is called; the first text of a batch starts the timer, and later ones do
 * not postpone it.
 */
#include "window/text_batch.h"

#include "window/label_text.h"

namespace carovana {

TextBatch::TextBatch(QObject* parent) : QObject(parent) {
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, &TextBatch::flush);
}

void TextBatch::show(QLabel* control, std::string_view text) { keep(control, nullptr, text); }
void TextBatch::show(QLineEdit* control, std::string_view text) { keep(nullptr, control, text); }

void TextBatch::keep(QLabel* label, QLineEdit* box, std::string_view text) {
    for (Pending& p : pending_) {
        if (p.label == label && p.box == box) {
            p.text.assign(text);
            return;
        }
    }
    pending_.push_back({label, box, std::string(text)});
    if (!frame_.isActive()) frame_.start();
}

void TextBatch::flush() {
    // After a direct call the timer may still be running and would fire for nothing.
    frame_.stop();
    for (const Pending& p : pending_) {
        if (p.label) ShowText(p.label, p.text);
        if (p.box) ShowText(p.box, p.text);
    }
    pending_.clear();
}

}  // namespace carovana
