#include "window/carovana.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "simulation/cleared_texts.h"
#include "simulation/leg_text.h"
#include "picture/qt_colour.h"
#include "track/track_geometry.h"
#include "window/accessibility.h"
#include "window/animation.h"
#include "window/diagram_window.h"
#include "window/keyboard_access.h"
#include "window/label_text.h"
#include "window/run_control.h"
#include "window/speed_definition.h"
#include "window/track_narration.h"
#include "window/track_view.h"
#include "window/trip_scrubber.h"
#include "window/validation.h"
#include "window/window_display.h"
#include "window/window_destroyed.h"
#include "window/window_font.h"

namespace carovana {

namespace {

// Captions are written in the source as UTF-8 ("velocità").
QString Text(const char* text) { return QString::fromUtf8(text); }

// Labels draw their text from the top of their box, left-aligned unless told otherwise.
QLabel* NewLabel(QWidget* parent, const char* name, QRect place, const char* caption,
                 Qt::Alignment horizontal = Qt::AlignLeft) {
    auto* label = new QLabel(Text(caption), parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(horizontal | Qt::AlignTop);
    return label;
}

// Every text box only shows a value: read-only, centred.
QLineEdit* NewTextBox(QWidget* parent, const char* name, QRect place, const char* text) {
    auto* box = new QLineEdit(Text(text), parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A scroll bar reports its value when it has changed, also when set from code, but not while
// its thumb is dragged: without tracking, valueChanged comes on release.
QScrollBar* NewScrollBar(QWidget* parent, const char* name, QRect place, int min, int max,
                         int largeStep, int value) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setGeometry(place);
    bar->setRange(min, max);
    bar->setSingleStep(1);
    bar->setPageStep(largeStep);
    bar->setValue(value);
    bar->setTracking(false);
    return bar;
}

QPushButton* NewButton(QWidget* parent, const char* name, QRect place, const char* caption,
                       bool enabled) {
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);  // no button answers the Enter key
    button->setEnabled(enabled);
    return button;
}

// A group box: disabling it makes its children unusable while each keeps its own enabled state.
QGroupBox* NewFrame(QWidget* parent, const char* name, QRect place, const char* title) {
    auto* frame = new QGroupBox(Text(title), parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    return frame;
}

}  // namespace

Carovana::Carovana(QWidget* parent) : QWidget(parent) {
    InstallAccessibleInterfaces();
    layOutWindow();
    layOutTrack();
    layOutRowTemplates();
    layOutLegends();
    layOutFrame2();
    layOutFrame1();
    layOutFrame4();
    layOutFrame3();
    layOutAnimation();
    load();
    wireHandlers();
    wireAccessibility();
}

// Each group of handlers gets the controls through the window and the rest it works on by name.
void Carovana::wireHandlers() {
    animation_ = std::make_unique<Animation>(durata_, passo_, ripristina_, state_, runs_);
    display_ = std::make_unique<WindowDisplay>(*this, *animation_, runs_);
    listeners_.add(*animation_, false);
    speedDefinition_ = std::make_unique<SpeedDefinition>(*this, state_, track_);
    validation_ = std::make_unique<Validation>(*this, state_, track_, *random_);
    runControl_ = std::make_unique<RunControl>(*this, state_, track_, *display_, runs_, *animation_, listeners_);
    wireDiagram();
}

// The diagram follows what the commands do: the plan once validated, every run's events and
// passes, the empty axes after a clear; and the moves through the latest trip are usable where
// it can be moved. Each connection runs after the command's own handler.
void Carovana::wireDiagram() {
    diagram_ = new DiagramWindow(this);
    listeners_.add(*diagram_, true);
    connect(diagramma_, &QPushButton::clicked, diagram_, &DiagramWindow::present);
    connect(manValida_, &QPushButton::clicked, diagram_, [this] { diagram_->showPlan(state_, pathLen_->value()); });
    connect(ripristina_, &QPushButton::clicked, diagram_, &DiagramWindow::clear);
    scrubber_ = std::make_unique<TripScrubber>(state_, track_, *trackView_, *display_, runs_, *animation_, *diagram_);
    listeners_.add(*scrubber_, false);
    display_->onSuspendedWait([this] { scrubber_->refresh(); });
    connect(ripristina_, &QPushButton::clicked, this, [this] { scrubber_->clear(); });
    for (QPushButton* toggle : {ferma_, passo_}) {
        connect(toggle, &QPushButton::clicked, this, [this] { scrubber_->refresh(); });
    }
}

// Keys and names come last: a key clicks a button, whose handlers are all wired by then.
void Carovana::wireAccessibility() {
    NameControls(*this);
    keyboard_ = new KeyboardAccess(*this);
    trackView_->setNarration([this] { return describeTrack(); }, [this] { return runs_.depth() > 0; });
}

QString Carovana::describeTrack() const {
    const int rows = setWalker_->value();
    const DiagramScene& scene = diagram_->scene();
    std::vector<QString> speeds;
    for (int i = 1; i <= rows; ++i) speeds.push_back(velLabel_[i]->text());
    // A run goes on over the path it was validated with, whatever PathLen shows meanwhile.
    const int length = scene.hasRun ? scene.plan.lengthKm : pathLen_->value();
    return TrackNarration(length, tempo_[0]->text(), speeds, PlacesOf(scene, rows));
}

Carovana::~Carovana() = default;

void Carovana::closeEvent(QCloseEvent* event) {
    if (runControl_->acceptClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

// The toolkit goes on with the event once this returns, so the program ends from the next turn
// of the event loop (or the next pump of a run), not from in here.
bool Carovana::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (IsWindowDestroyed(eventType, message, internalWinId())) {
        QMetaObject::invokeMethod(this, [this] { runControl_->windowDestroyed(); }, Qt::QueuedConnection);
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void Carovana::layOutWindow() {
    setObjectName("Carovana");
    setWindowTitle(Text("Carovana - Almanacco"));
    // A fixed frame with a caption only: no system menu, no minimise, maximise or close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kClientWidth, kClientHeight);
    move(0, 0);
    setWindowIcon(QIcon(":/carovana.png"));
    setFont(WindowFont(font()));
}

void Carovana::layOutTrack() {
    sfondo_ = new QFrame(this);
    sfondo_->setObjectName("Sfondo");
    sfondo_->setGeometry(22, 0, kSfondoWidth, kSfondoHeight);
    sfondo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sfondo_->setLineWidth(2);
    // The drawing area fills Sfondo inside its border, also when Sfondo's height changes.
    auto* area = new QHBoxLayout(sfondo_);
    area->setContentsMargins(0, 0, 0, 0);
    trackView_ = new TrackView(track_, sfondo_);
    area->addWidget(trackView_);
    track_.setObserver(trackView_);
}

void Carovana::layOutRowTemplates() {
    // The templates are designed hidden; the Load step makes the visible copies.
    setManual_.setTemplate(NewScrollBar(trackView_, "SetManual", {12, 3, 167, 12}, 1, 99, 10, 10));
    velLabel_.setTemplate(NewLabel(this, "VelLabel", {2, 3, 17, 17}, "10", Qt::AlignRight));
    impiegato_.setTemplate(NewLabel(this, "Impiegato", {1038, 3, 57, 17}, kClearedTime, Qt::AlignHCenter));
    d0_.setTemplate(NewLabel(this, "d0", {1104, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    d1_.setTemplate(NewLabel(this, "d1", {1144, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    d2_.setTemplate(NewLabel(this, "d2", {1184, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    const std::initializer_list<QWidget*> models = {setManual_[0], velLabel_[0], impiegato_[0],
                                                    d0_[0], d1_[0], d2_[0]};
    for (QWidget* model : models) model->hide();
}

void Carovana::layOutLegends() {
    NewLabel(this, "Label6", {2, 483, 17, 17}, "Vi", Qt::AlignRight);
    QLabel* motorbikeTime = NewLabel(this, "Label10", {1038, 483, 57, 25}, "Tempo in moto", Qt::AlignHCenter);
    motorbikeTime->setWordWrap(true);
    SetTextColour(motorbikeTime, kRed);  // the colour of the group's rows during a run
    QLabel* totalTime = NewLabel(this, "Label11", {1038, 512, 57, 25}, "o tempo complessivo", Qt::AlignHCenter);
    totalTime->setWordWrap(true);
    NewLabel(this, "Label7", {1096, 483, 57, 17}, "d0", Qt::AlignHCenter);
    NewLabel(this, "Label8", {1136, 483, 57, 17}, "d1", Qt::AlignHCenter);
    NewLabel(this, "Label9", {1176, 483, 57, 17}, "d2", Qt::AlignHCenter);
}

void Carovana::layOutFrame2() {
    frame2_ = NewFrame(this, "Frame2", {24, 488, 361, 97}, "Dati generali");
    NewLabel(frame2_, "Label1", {8, 24, 137, 17}, "Numero partecipanti", Qt::AlignHCenter);
    setWalker_ = NewScrollBar(frame2_, "SetWalker", {8, 48, 167, 17}, 2, kMaxParticipants, 10, 32);
    numWalker_ = NewTextBox(frame2_, "NumWalker", {80, 72, 25, 19}, "32");
    NewLabel(frame2_, "Label2", {200, 24, 137, 17}, "Lunghezza percorso (Km)", Qt::AlignHCenter);
    pathLen_ = NewScrollBar(frame2_, "PathLen", {184, 48, 167, 17}, 1, 50, 10, 10);
    path_ = NewTextBox(frame2_, "Path", {264, 72, 25, 19}, "10");
}

void Carovana::layOutFrame1() {
    frame1_ = NewFrame(this, "Frame1", {400, 488, 289, 97}, "Definizione velocità dei partecipanti");
    velTypeGroup_ = new QButtonGroup(this);
    velTypeGroup_->setExclusive(true);
    const struct {
        const char* name;
        QRect place;
        const char* caption;
    } options[] = {{"VelType(0)", {8, 16, 57, 25}, "Fissa"},
                   {"VelType(1)", {8, 40, 73, 25}, "Random"},
                   {"VelType(2)", {8, 64, 73, 25}, "Manuale"}};
    for (int k = 0; k < 3; ++k) {
        auto* option = new QRadioButton(Text(options[k].caption), frame1_);
        option->setObjectName(options[k].name);
        option->setGeometry(options[k].place);
        velTypeGroup_->addButton(option, k);
        velType_[k] = option;
    }
    velType_[0]->setChecked(true);
    velFix_ = NewTextBox(frame1_, "VelFix", {80, 20, 25, 19}, "10");
    setFix_ = NewScrollBar(frame1_, "SetFix", {112, 21, 167, 17}, 1, 99, 10, 10);
    velRandom_ = NewTextBox(frame1_, "VelRandom", {80, 44, 25, 19}, "20");
    setRandom_ = NewScrollBar(frame1_, "SetRandom", {112, 45, 167, 17}, 1, 99, 10, 20);
    setRandom_->setEnabled(false);
    manOnOff_ = NewButton(frame1_, "ManOnOff", {80, 68, 25, 17}, "On", false);
    manValida_ = NewButton(frame1_, "ManValida", {168, 68, 57, 17}, "Convalida", true);
}

void Carovana::layOutFrame4() {
    frame4_ = NewFrame(this, "Frame4", {696, 488, 337, 97}, "Esito");
    NewLabel(frame4_, "Label3", {8, 36, 89, 17}, "Tempo impiegato");
    tempo_[0] = NewTextBox(frame4_, "Tempo(0)", {104, 32, 65, 19}, kClearedTime);
    NewLabel(frame4_, "Label5", {8, 68, 89, 17}, "Tempo previsto");
    tempo_[1] = NewTextBox(frame4_, "Tempo(1)", {104, 64, 65, 19}, kClearedTime);
    NewLabel(frame4_, "Label4", {224, 32, 89, 17}, "Giunti alla meta");
    giunti_ = NewTextBox(frame4_, "Giunti", {200, 48, 129, 19}, kClearedArrivals);
}

void Carovana::layOutFrame3() {
    frame3_ = NewFrame(this, "Frame3", {736, 584, 265, 49}, "Comandi");
    via_ = NewButton(frame3_, "Via", {8, 16, 57, 25}, "Via", false);
    ferma_ = NewButton(frame3_, "Ferma", {72, 16, 57, 25}, "Sospendi", false);
    ripristina_ = NewButton(frame3_, "Ripristina", {136, 16, 57, 25}, "Ripristina", false);
    fine_ = NewButton(frame3_, "Fine", {200, 16, 57, 25}, "Esci", true);
}

// The pace of the animation, in the free strip below Frame2 and Frame1.
void Carovana::layOutAnimation() {
    animazione_ = NewFrame(this, "Animazione", {24, 588, 361, 45}, "Animazione");
    NewLabel(animazione_, "LabelDurata", {8, 20, 41, 17}, "Durata");
    durata_ = new QComboBox(animazione_);
    durata_->setObjectName("Durata");
    durata_->setGeometry(56, 16, 129, 23);
    for (const char* entry : {"Massima velocità", "5 s", "10 s", "20 s", "60 s", "120 s"}) {
        durata_->addItem(Text(entry));
    }
    durata_->setCurrentIndex(3);
    passo_ = NewButton(animazione_, "Passo", {200, 15, 57, 25}, "Passo", false);
    diagramma_ = NewButton(animazione_, "Diagramma", {264, 15, 89, 25}, "Diagramma", true);
}

// Runs once, before the window is first shown, so that no user event reaches a half-built window.
void Carovana::load() {
    random_ = RandomSource::FromClock();

    QPalette background = sfondo_->palette();
    background.setColor(QPalette::Window, Qt::black);
    sfondo_->setPalette(background);
    sfondo_->setAutoFillBackground(true);

    // Linea(0), the template, is cell 0 of the model, which the view never draws.
    track_.BuildTrack([] { QCoreApplication::processEvents(); });

    // The run state's defaults in one call: the row controls made below read none of them.
    SetLoadDefaults(state_);

    for (int i = 1; i <= kMaxParticipants; ++i) {
        const int top = CellTop(i);
        QLabel* speed = velLabel_.create(i);
        speed->move(speed->x(), top);
        speed->setText("10");
        speed->show();
        QScrollBar* manual = setManual_.create(i);
        manual->move(manual->x(), top - 1);  // laid over track row i, hidden until editing
        for (IndexedSet<QLabel>* set : {&impiegato_, &d0_, &d1_, &d2_}) {
            QLabel* label = set->create(i);
            label->move(label->x(), top);
            label->show();
        }
    }
}

void Carovana::showStoredFixedAndRandom() {
    velFix_->setText(WrittenOut(state_.VelFissa));
    setFix_->setValue(static_cast<int>(state_.VelFissa));
    velRandom_->setText(WrittenOut(state_.VelRnd[0]));
    setRandom_->setValue(static_cast<int>(state_.VelRnd[0]));
}

}  // namespace carovana
