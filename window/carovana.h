// Carovana: the main window; lays out the controls, runs the Load step and shows what a run writes.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QWidget>

#include "simulation/run_display.h"
#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/speed_setup.h"
#include "track/track.h"
#include "window/indexed_set.h"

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

// A whole number as a caption shows it: bare decimal digits.
QString WrittenOut(double value);

class Animation;
class FrameTexts;
class RunControl;
class SpeedDefinition;
class TrackView;
class Validation;

class Carovana : public QWidget, public RunDisplay {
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

    // The handlers, grouped by what they do.
    SpeedDefinition& speedDefinition() { return *speedDefinition_; }
    Validation& validation() { return *validation_; }
    RunControl& runControl() { return *runControl_; }
    Animation& animation() { return *animation_; }

    RunState& state() { return state_; }
    Track& track() { return track_; }
    RandomSource& random() { return *random_; }

    // RunDisplay: what a run writes into the window, and how it lets the user in.
    int pathLength() const override;
    void showPredicted(std::string_view text) override;
    void showElapsed(std::string_view text) override;
    void showArrivals(std::string_view text) override;
    void showImpiegato(int i, std::string_view text) override;
    void showLegs(int i, double d0, double d1, double d2) override;
    void setRowTextColour(int i, Colour c) override;
    void pumpEvents(PumpPoint point) override;
    void waitForEvents() override;
    void passEnded(double elapsedHours, double predictedHours) override;
    // Who hears a run's phase changes and passes: the step of "Passo" among them.
    const RunListeners& runListeners() const { return listeners_; }

    // The captions of d0(i), d1(i) and d2(i) at once, as the cleared display writes them.
    void showLegCaptions(int i, std::string_view text);
    void setLabelColour(QWidget* label, Colour c);
    // VelFix, SetFix, VelRandom and SetRandom show the stored VelFissa and random maximum.
    void showStoredFixedAndRandom();
    // Texts reach their controls once per frame; this hands them over now (at the end of a
    // handler, and before the run blocks in a pause), so that what a handler wrote is shown.
    void flushTexts();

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

    RunState state_;
    Track track_;
    RunListeners listeners_;
    std::optional<RandomSource> random_;  // seeded by the Load step
    char decimalSeparator_ = '.';
    FrameTexts* texts_ = nullptr;
    std::unique_ptr<SpeedDefinition> speedDefinition_;
    std::unique_ptr<Validation> validation_;
    std::unique_ptr<RunControl> runControl_;
    std::unique_ptr<Animation> animation_;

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
};

}  // namespace carovana
