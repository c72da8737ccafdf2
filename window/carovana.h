// Carovana: the main window; lays out the controls, runs the Load step and wires the handlers.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QWidget>

#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/speed_setup.h"
#include "track/track.h"
#include "window/indexed_set.h"
#include "window/run_stack.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace carovana {

class Animation;
class DiagramWindow;
class KeyboardAccess;
class RunControl;
class SpeedDefinition;
class TrackView;
class TripScrubber;
class Validation;
class WindowDisplay;

class Carovana : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 1224;
    static constexpr int kClientHeight = 637;

    // Lays out the controls as designed, then runs the Load step; the caller shows the window.
    explicit Carovana(QWidget* parent = nullptr);
    ~Carovana() override;

    // The controls by their names. The per-row sets take an index 0..32, member 0 being the template.
    QFrame* Sfondo() const { return sfondo_; }
    TrackView* trackView() const { return trackView_; }
    QScrollBar* SetManual(int i) const { return setManual_[i]; }
    QLabel* VelLabel(int i) const { return velLabel_[i]; }
    QLabel* Impiegato(int i) const { return impiegato_[i]; }
    QLabel* d0(int i) const { return d0_[i]; }
    QLabel* d1(int i) const { return d1_[i]; }
    QLabel* d2(int i) const { return d2_[i]; }

    QGroupBox* Frame1() const { return frame1_; }
    QGroupBox* Frame2() const { return frame2_; }
    QGroupBox* Frame3() const { return frame3_; }
    QGroupBox* Frame4() const { return frame4_; }

    QScrollBar* SetWalker() const { return setWalker_; }
    QLineEdit* NumWalker() const { return numWalker_; }
    QScrollBar* PathLen() const { return pathLen_; }
    QLineEdit* Path() const { return path_; }

    QRadioButton* VelType(int k) const { return velType_.at(k); }
    // The exclusive group of the VelType options, ids 0..2: idToggled(k, true) is the Click of VelType(k).
    QButtonGroup* velTypeGroup() const { return velTypeGroup_; }
    QLineEdit* VelFix() const { return velFix_; }
    QScrollBar* SetFix() const { return setFix_; }
    QLineEdit* VelRandom() const { return velRandom_; }
    QScrollBar* SetRandom() const { return setRandom_; }
    QPushButton* ManOnOff() const { return manOnOff_; }
    QPushButton* ManValida() const { return manValida_; }

    QLineEdit* Tempo(int k) const { return tempo_.at(k); }
    QLineEdit* Giunti() const { return giunti_; }

    QPushButton* Via() const { return via_; }
    QPushButton* Ferma() const { return ferma_; }
    QPushButton* Ripristina() const { return ripristina_; }
    QPushButton* Fine() const { return fine_; }

    QGroupBox* Animazione() const { return animazione_; }
    QComboBox* Durata() const { return durata_; }
    QPushButton* Passo() const { return passo_; }
    QPushButton* Diagramma() const { return diagramma_; }
    // The space-time diagram's window, made with the main one and shown by "Diagramma".
    DiagramWindow* diagram() const { return diagram_; }

    // The handlers, grouped by what they do, and what a run writes into the window.
    Validation& validation() { return *validation_; }
    RunControl& runControl() { return *runControl_; }
    WindowDisplay& display() { return *display_; }
    // Moving through the latest trip from the diagram window.
    TripScrubber& scrubber() { return *scrubber_; }

    // The keys of the commands, the order of Tab and the focus ring of the scroll bars.
    KeyboardAccess& keyboard() { return *keyboard_; }
    // The track in words for a screen reader: the rows shown, their speeds, places and rides.
    QString describeTrack() const;

    // The model the window shows; the handlers get it at their creation, tests reach it here.
    RunState& state() { return state_; }
    const Track& track() const { return track_; }
    RandomSource& random() { return *random_; }

    // VelFix, SetFix, VelRandom and SetRandom show the stored VelFissa and random maximum.
    void showStoredFixedAndRandom();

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
    void wireHandlers();
    void wireDiagram();
    void wireAccessibility();

    RunState state_;
    Track track_;
    RunListeners listeners_;
    std::optional<RandomSource> random_;  // seeded by the Load step
    RunStack runs_;
    std::unique_ptr<Animation> animation_;
    std::unique_ptr<WindowDisplay> display_;
    std::unique_ptr<SpeedDefinition> speedDefinition_;
    std::unique_ptr<Validation> validation_;
    std::unique_ptr<RunControl> runControl_;
    std::unique_ptr<TripScrubber> scrubber_;

    QFrame* sfondo_ = nullptr;
    TrackView* trackView_ = nullptr;
    IndexedSet<QScrollBar> setManual_;
    IndexedSet<QLabel> velLabel_;
    IndexedSet<QLabel> impiegato_;
    IndexedSet<QLabel> d0_;
    IndexedSet<QLabel> d1_;
    IndexedSet<QLabel> d2_;

    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QGroupBox* frame4_ = nullptr;

    QScrollBar* setWalker_ = nullptr;
    QLineEdit* numWalker_ = nullptr;
    QScrollBar* pathLen_ = nullptr;
    QLineEdit* path_ = nullptr;

    std::array<QRadioButton*, 3> velType_{};
    QButtonGroup* velTypeGroup_ = nullptr;
    QLineEdit* velFix_ = nullptr;
    QScrollBar* setFix_ = nullptr;
    QLineEdit* velRandom_ = nullptr;
    QScrollBar* setRandom_ = nullptr;
    QPushButton* manOnOff_ = nullptr;
    QPushButton* manValida_ = nullptr;

    std::array<QLineEdit*, 2> tempo_{};
    QLineEdit* giunti_ = nullptr;

    QPushButton* via_ = nullptr;
    QPushButton* ferma_ = nullptr;
    QPushButton* ripristina_ = nullptr;
    QPushButton* fine_ = nullptr;

    QGroupBox* animazione_ = nullptr;
    QComboBox* durata_ = nullptr;
    QPushButton* passo_ = nullptr;
    QPushButton* diagramma_ = nullptr;
    DiagramWindow* diagram_ = nullptr;
    KeyboardAccess* keyboard_ = nullptr;
};

}  // namespace carovana
