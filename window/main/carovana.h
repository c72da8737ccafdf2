// Carovana: the main window. It lays out the controls, runs the Load step, makes the trip's
// controller and its other views (the diagram's window, the keys, the screen reader's support),
// wires the controls to the controller's commands and shows what its signals say.
#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "window/command_buttons.h"
#include "window/main/main_controls.h"
#include "window/trip/trip_controller.h"

class QMessageBox;

namespace carovana {

class DiagramWindow;
class KeyboardAccess;
class SpeedDefinition;
class Validation;

class Carovana : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 1224;
    static constexpr int kClientHeight = 637;

    // Lays out the controls as designed, then runs the Load step; the caller shows the window.
    explicit Carovana(QWidget* parent = nullptr);
    ~Carovana() override;

    // The controls, as the layout made them.
    const MainControls& controls() const { return c_; }
    // The trip's controller, which every window of the program shows.
    TripController& trip() { return trip_; }
    const TripController& trip() const { return trip_; }
    // The space-time diagram's window, made with the main one and shown by "Diagramma".
    DiagramWindow* diagram() const { return diagram_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Hears when another X client destroys the window, which the toolkit reports no other way.
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void layOutWindow();
    void layOutTrack();
    void layOutRowTemplates();
    void layOutLegends();
    void layOutFrame2();
    void layOutFrame1();
    void layOutFrame4();
    void layOutFrame3();
    void layOutAnimation();
    void load();
    void wireCommands();
    void wireViews();

    // What the controller's signals say, shown.
    void showPhase();
    void showTexts(const std::vector<ShownText>& texts);
    void showRowColour(int i, Colour c);
    void refuseStart(int maxRuns);

    TripController trip_;
    MainControls c_;
    CommandButtons commands_{};
    std::unique_ptr<SpeedDefinition> speedDefinition_;
    std::unique_ptr<Validation> validation_;
    DiagramWindow* diagram_ = nullptr;
    KeyboardAccess* keyboard_ = nullptr;
    QMessageBox* tooManyRuns_ = nullptr;
};

}  // namespace carovana
