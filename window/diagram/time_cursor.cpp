// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/diagram/time_cursor.h"

#include <cmath>

#include <QAccessible>
#include <QAccessibleWidget>

#include "simulation/tempo_str.h"

namespace carovana {

namespace {

// The cursor's value for a screen reader: seconds from the start of the trip, read as a time.
class TimeCursorAccess : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // The slider role makes a screen reader treat the cursor as an adjustable value, which it then
    // reads through the value interface.
    explicit TimeCursorAccess(TimeCursor* cursor) : QAccessibleWidget(cursor, QAccessible::Slider) {}

    // A value is spoken as a formatted time; names, descriptions and other texts come from the
    // base class.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::fromStdString(TempoStr(cursor()->shownHours()));
        return QAccessibleWidget::text(t);
    }
    // With two base classes the value interface can sit at another address than the object, so the
    // cast has to come before the pointer becomes void*.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return cursor()->shownHours() * 3600; }
    // Seconds become a position by their share of the end: with an end of 2 hours and 1000
    // positions, 1800 s gives 1800 / 7200 * 1000 = 250. An end of 0 would divide by zero, and a
    // disabled cursor refuses the change.
    void setCurrentValue(const QVariant& value) override {
        const double end = cursor()->endHours() * 3600;
        if (end <= 0 || !cursor()->isEnabled()) return;
        cursor()->setValue(static_cast<int>(std::lround(value.toDouble() / end * cursor()->maximum())));
    }
    QVariant maximumValue() const override { return cursor()->endHours() * 3600; }
    QVariant minimumValue() const override { return 0.0; }
    // One position's worth of seconds: 7.2 s for 2 hours over 1000 positions.
    QVariant minimumStepSize() const override { return cursor()->endHours() * 3600 / cursor()->maximum(); }

private:
    TimeCursor* cursor() const { return static_cast<TimeCursor*>(widget()); }
};

// Null declines the object, and Qt goes on looking elsewhere for its interface.
QAccessibleInterface* TimeCursorFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TimeCursor::staticMetaObject.className())) {
        return new TimeCursorAccess(static_cast<TimeCursor*>(object));
    }
    return nullptr;
}

}  // namespace

TimeCursor::TimeCursor(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

double TimeCursor::hoursAt(int position) const {
    // The last position is the end itself, not a time rounded near it.
    const double end = endHours();
    if (position >= maximum()) return end;
    return end * position / maximum();
}

// The static's initialiser runs on the first call only, so later calls install nothing.
void TimeCursor::InstallAccessibleInterface() {
    static const bool installed = [] {
        QAccessible::installFactory(&TimeCursorFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace carovana
