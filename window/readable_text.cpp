// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/readable_text.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "window/main/track_view.h"

namespace carovana {

namespace {

// Marks the labels whose name is fixed and whose caption is read as their text.
constexpr const char* kReadableLabel = "carovanaReadableLabel";

// A control read as a text: its name stays what it was given, and the text it shows is exposed
// as its content (and, for the track, as its description), asked for afresh each time. A label
// given a name would otherwise hide its caption from the screen reader.
class ReadableText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ReadableText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return widget()->accessibleName().isEmpty() ? content() : widget()->accessibleName();
            case QAccessible::Value: return content();
            case QAccessible::Description:
                if (qobject_cast<const TrackView*>(widget()) != nullptr) return content();
                return QAccessibleWidget::text(t);
            default: return QAccessibleWidget::text(t);
        }
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read only: no selection, no cursor, no geometry of characters.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = content();
        const int end = endOffset < 0 ? static_cast<int>(all.size()) : std::min(endOffset, static_cast<int>(all.size()));
        const int start = std::clamp(startOffset, 0, end);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(content().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString content() const {
        if (auto* view = qobject_cast<const TrackView*>(widget())) return view->narration();
        if (auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        return {};
    }
};

QAccessibleInterface* ReadableFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TrackView::staticMetaObject.className())) {
        return new ReadableText(static_cast<TrackView*>(object), QAccessible::Canvas);
    }
    if (className == QLatin1String("QLabel") && object->property(kReadableLabel).toBool()) {
        return new ReadableText(static_cast<QLabel*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

// A label's text written while it was made had its interface made then, before it was marked
// (the toolkit makes one for every change it reports): that one is dropped, and the next request
// makes a readable one.
void RenewInterface(QWidget* control) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    if (made != nullptr && dynamic_cast<ReadableText*>(made) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(&ReadableFactory); }

void ReadAsText(QLabel* label) {
    label->setProperty(kReadableLabel, true);
    RenewInterface(label);
}

}  // namespace carovana
