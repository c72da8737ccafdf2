#include "window/main/carovana.h"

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
#include <QMessageBox>
#include <QSignalBlocker>

#include "simulation/cleared_texts.h"
#include "track/track_geometry.h"
#include "window/access/accessibility.h"
#include "window/access/keyboard_access.h"
#include "window/access/track_narration.h"
#include "window/diagram/diagram_window.h"
#include "window/main/label_text.h"
#include "window/main/speed_definition.h"
#include "window/main/track_view.h"
#include "window/main/validation.h"
#include "window/main/window_destroyed.h"
#include "window/main/window_font.h"
#include "diagram/qt_colour.h"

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

// A command's button is enabled where the trip's controller allows the command, once wired.
QPushButton* NewButton(QWidget* parent, const char* name, QRect place, const char* caption) {
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);  // no button answers the Enter key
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
    wireCommands();
    wireViews();
}

Carovana::~Carovana() = default;

// Each control goes to one command of the controller, or to the handlers of the settings; what
// the controller says comes back to the controls.
void Carovana::wireCommands() {
    commands_[IndexOf(Command::Validate)] = c_.ManValida;
    commands_[IndexOf(Command::Start)] = c_.Via;
    commands_[IndexOf(Command::SuspendResume)] = c_.Ferma;
    commands_[IndexOf(Command::Step)] = c_.Passo;
    commands_[IndexOf(Command::Clear)] = c_.Ripristina;
    commands_[IndexOf(Command::Quit)] = c_.Fine;
    speedDefinition_ = std::make_unique<SpeedDefinition>(c_, trip_);
    validation_ = std::make_unique<Validation>(c_, trip_);
    connect(c_.Via, &QPushButton::clicked, &trip_, &TripController::start);
    connect(c_.Ferma, &QPushButton::clicked, &trip_, &TripController::suspendResume);
    connect(c_.Passo, &QPushButton::clicked, &trip_, &TripController::step);
    connect(c_.Ripristina, &QPushButton::clicked, &trip_, &TripController::clear);
    connect(c_.Fine, &QPushButton::clicked, &trip_, &TripController::quit);
    connect(c_.Durata, &QComboBox::currentIndexChanged, &trip_, &TripController::setPace);

    connect(&trip_, &TripController::phaseChanged, this, &Carovana::showPhase);
    connect(&trip_, &TripController::textsShown, this, &Carovana::showTexts);
    connect(&trip_, &TripController::rowColourChanged, this, &Carovana::showRowColour);
    connect(&trip_, &TripController::trackMoved, c_.trackView, &TrackView::repaintNow);
    connect(&trip_, &TripController::startRefused, this, &Carovana::refuseStart);
    connect(&trip_, &TripController::paceChanged, this, [this](int entry) {
        const QSignalBlocker quiet(c_.Durata);
        c_.Durata->setCurrentIndex(entry);
    });
    showPhase();
}

// The other views of the trip: the diagram's window, then the names and the keys, which come
// last so that a key acts on a window whose every control is wired.
void Carovana::wireViews() {
    diagram_ = new DiagramWindow(trip_, this);
    connect(c_.Diagramma, &QPushButton::clicked, diagram_, &DiagramWindow::present);
    NameControls(c_);
    keyboard_ = new KeyboardAccess(trip_, c_, commands_, this, diagram_, diagram_->controls());
    c_.trackView->setNarration([this] { return DescribeTrack(c_, trip_); },
                               [this] { return trip_.runsInProgress() > 0; });
}

void Carovana::showPhase() {
    const PhaseRow row = RowOf(trip_.phase());
    const bool editing = trip_.editing();
    // While the speeds are edited row by row only Frame1's own controls can be used.
    c_.Frame1->setEnabled(row.settings);
    c_.Frame2->setEnabled(row.settings && !editing);
    c_.Frame3->setEnabled(!editing);
    for (QRadioButton* option : c_.VelType) option->setEnabled(!editing);
    c_.Ferma->setText(QString::fromUtf8(row.suspendCaption));
    EnableCommands(commands_, trip_);
}

void Carovana::showTexts(const std::vector<ShownText>& texts) {
    for (const ShownText& t : texts) {
        switch (t.place) {
            case TextPlace::Elapsed: ShowText(c_.Tempo[0], t.text); break;
            case TextPlace::Predicted: ShowText(c_.Tempo[1], t.text); break;
            case TextPlace::Arrivals: ShowText(c_.Giunti, t.text); break;
            case TextPlace::Impiegato: ShowText(c_.Impiegato[t.row], t.text); break;
            case TextPlace::D0: ShowText(c_.d0[t.row], t.text); break;
            case TextPlace::D1: ShowText(c_.d1[t.row], t.text); break;
            case TextPlace::D2: ShowText(c_.d2[t.row], t.text); break;
        }
    }
}

void Carovana::showRowColour(int i, Colour c) {
    for (QWidget* label : {static_cast<QWidget*>(c_.Impiegato[i]), static_cast<QWidget*>(c_.VelLabel[i]),
                           static_cast<QWidget*>(c_.d0[i]), static_cast<QWidget*>(c_.d1[i]),
                           static_cast<QWidget*>(c_.d2[i])}) {
        SetTextColour(label, c);
    }
}

// The window stays validated, so that Esci and Ripristina can be used. The notice is window-modal
// and opened, not executed: no event loop of its own on top of the waiting runs, and a click on
// its button closes it. Later refusals show the same notice again.
void Carovana::refuseStart(int maxRuns) {
    if (tooManyRuns_ == nullptr) {
        tooManyRuns_ = new QMessageBox(
            QMessageBox::Warning, QString::fromUtf8("Carovana - Almanacco"),
            QString::fromUtf8("Ci sono già %1 simulazioni sospese in attesa: "
                              "«Via» non può avviarne un'altra.").arg(maxRuns),
            QMessageBox::Ok, this);
        tooManyRuns_->setObjectName("TroppeSimulazioni");
        tooManyRuns_->setInformativeText(QString::fromUtf8(
            "Premere «Esci» per chiudere il programma, poi avviarlo di nuovo."));
    }
    tooManyRuns_->open();
}

void Carovana::closeEvent(QCloseEvent* event) {
    if (trip_.acceptClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

// The toolkit goes on with the event once this returns, so the program ends from the next turn
// of the event loop (or the next pump of a run), not from in here.
bool Carovana::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (IsWindowDestroyed(eventType, message, internalWinId())) {
        QMetaObject::invokeMethod(&trip_, [this] { trip_.windowDestroyed(); }, Qt::QueuedConnection);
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
    c_.Sfondo = new QFrame(this);
    c_.Sfondo->setObjectName("Sfondo");
    c_.Sfondo->setGeometry(22, 0, kSfondoWidth, kSfondoHeight);
    c_.Sfondo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c_.Sfondo->setLineWidth(2);
    // The drawing area fills Sfondo inside its border, also when Sfondo's height changes.
    auto* area = new QHBoxLayout(c_.Sfondo);
    area->setContentsMargins(0, 0, 0, 0);
    c_.trackView = new TrackView(trip_.track(), c_.Sfondo);
    area->addWidget(c_.trackView);
    trip_.observeTrack(c_.trackView);
}

void Carovana::layOutRowTemplates() {
    // The templates are designed hidden; the Load step makes the visible copies.
    c_.SetManual.setTemplate(NewScrollBar(c_.trackView, "SetManual", {12, 3, 167, 12}, 1, 99, 10, 10));
    c_.VelLabel.setTemplate(NewLabel(this, "VelLabel", {2, 3, 17, 17}, "10", Qt::AlignRight));
    c_.Impiegato.setTemplate(NewLabel(this, "Impiegato", {1038, 3, 57, 17}, kClearedTime, Qt::AlignHCenter));
    c_.d0.setTemplate(NewLabel(this, "d0", {1104, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    c_.d1.setTemplate(NewLabel(this, "d1", {1144, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    c_.d2.setTemplate(NewLabel(this, "d2", {1184, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    const std::initializer_list<QWidget*> models = {c_.SetManual[0], c_.VelLabel[0], c_.Impiegato[0],
                                                    c_.d0[0], c_.d1[0], c_.d2[0]};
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
    c_.Frame2 = NewFrame(this, "Frame2", {24, 488, 361, 97}, "Dati generali");
    NewLabel(c_.Frame2, "Label1", {8, 24, 137, 17}, "Numero partecipanti", Qt::AlignHCenter);
    c_.SetWalker = NewScrollBar(c_.Frame2, "SetWalker", {8, 48, 167, 17}, 2, kMaxParticipants, 10, 32);
    c_.NumWalker = NewTextBox(c_.Frame2, "NumWalker", {80, 72, 25, 19}, "32");
    NewLabel(c_.Frame2, "Label2", {200, 24, 137, 17}, "Lunghezza percorso (Km)", Qt::AlignHCenter);
    c_.PathLen = NewScrollBar(c_.Frame2, "PathLen", {184, 48, 167, 17}, 1, 50, 10, 10);
    c_.Path = NewTextBox(c_.Frame2, "Path", {264, 72, 25, 19}, "10");
}

void Carovana::layOutFrame1() {
    c_.Frame1 = NewFrame(this, "Frame1", {400, 488, 289, 97}, "Definizione velocità dei partecipanti");
    c_.velTypeGroup = new QButtonGroup(this);
    c_.velTypeGroup->setExclusive(true);
    const struct {
        const char* name;
        QRect place;
        const char* caption;
    } options[] = {{"VelType(0)", {8, 16, 57, 25}, "Fissa"},
                   {"VelType(1)", {8, 40, 73, 25}, "Random"},
                   {"VelType(2)", {8, 64, 73, 25}, "Manuale"}};
    for (int k = 0; k < 3; ++k) {
        auto* option = new QRadioButton(Text(options[k].caption), c_.Frame1);
        option->setObjectName(options[k].name);
        option->setGeometry(options[k].place);
        c_.velTypeGroup->addButton(option, k);
        c_.VelType[k] = option;
    }
    c_.VelType[0]->setChecked(true);
    c_.VelFix = NewTextBox(c_.Frame1, "VelFix", {80, 20, 25, 19}, "10");
    c_.SetFix = NewScrollBar(c_.Frame1, "SetFix", {112, 21, 167, 17}, 1, 99, 10, 10);
    c_.VelRandom = NewTextBox(c_.Frame1, "VelRandom", {80, 44, 25, 19}, "20");
    c_.SetRandom = NewScrollBar(c_.Frame1, "SetRandom", {112, 45, 167, 17}, 1, 99, 10, 20);
    c_.SetRandom->setEnabled(false);
    c_.ManOnOff = NewButton(c_.Frame1, "ManOnOff", {80, 68, 25, 17}, "On");
    c_.ManOnOff->setEnabled(false);  // only in the manual mode
    c_.ManValida = NewButton(c_.Frame1, "ManValida", {168, 68, 57, 17}, "Convalida");
}

void Carovana::layOutFrame4() {
    c_.Frame4 = NewFrame(this, "Frame4", {696, 488, 337, 97}, "Esito");
    NewLabel(c_.Frame4, "Label3", {8, 36, 89, 17}, "Tempo impiegato");
    c_.Tempo[0] = NewTextBox(c_.Frame4, "Tempo(0)", {104, 32, 65, 19}, kClearedTime);
    NewLabel(c_.Frame4, "Label5", {8, 68, 89, 17}, "Tempo previsto");
    c_.Tempo[1] = NewTextBox(c_.Frame4, "Tempo(1)", {104, 64, 65, 19}, kClearedTime);
    NewLabel(c_.Frame4, "Label4", {224, 32, 89, 17}, "Giunti alla meta");
    c_.Giunti = NewTextBox(c_.Frame4, "Giunti", {200, 48, 129, 19}, kClearedArrivals);
}

void Carovana::layOutFrame3() {
    c_.Frame3 = NewFrame(this, "Frame3", {736, 584, 265, 49}, "Comandi");
    c_.Via = NewButton(c_.Frame3, "Via", {8, 16, 57, 25}, "Via");
    c_.Ferma = NewButton(c_.Frame3, "Ferma", {72, 16, 57, 25}, "Sospendi");
    c_.Ripristina = NewButton(c_.Frame3, "Ripristina", {136, 16, 57, 25}, "Ripristina");
    c_.Fine = NewButton(c_.Frame3, "Fine", {200, 16, 57, 25}, "Esci");
}

// The pace of the animation, in the free strip below Frame2 and Frame1.
void Carovana::layOutAnimation() {
    c_.Animazione = NewFrame(this, "Animazione", {24, 588, 361, 45}, "Animazione");
    NewLabel(c_.Animazione, "LabelDurata", {8, 20, 41, 17}, "Durata");
    c_.Durata = new QComboBox(c_.Animazione);
    c_.Durata->setObjectName("Durata");
    c_.Durata->setGeometry(56, 16, 129, 23);
    for (const char* entry : {"Massima velocità", "5 s", "10 s", "20 s", "60 s", "120 s"}) {
        c_.Durata->addItem(Text(entry));
    }
    c_.Durata->setCurrentIndex(3);
    c_.Passo = NewButton(c_.Animazione, "Passo", {200, 15, 57, 25}, "Passo");
    c_.Diagramma = NewButton(c_.Animazione, "Diagramma", {264, 15, 89, 25}, "Diagramma");
}

// Runs once, before the window is first shown, so that no user event reaches a half-built window.
void Carovana::load() {
    QPalette background = c_.Sfondo->palette();
    background.setColor(QPalette::Window, Qt::black);
    c_.Sfondo->setPalette(background);
    c_.Sfondo->setAutoFillBackground(true);

    // The generator, the track and the run state's defaults: the row controls made below read none of them.
    trip_.load();

    for (int i = 1; i <= kMaxParticipants; ++i) {
        const int top = CellTop(i);
        QLabel* speed = c_.VelLabel.create(i);
        speed->move(speed->x(), top);
        speed->setText("10");
        speed->show();
        QScrollBar* manual = c_.SetManual.create(i);
        manual->move(manual->x(), top - 1);  // laid over track row i, hidden until editing
        for (IndexedSet<QLabel>* set : {&c_.Impiegato, &c_.d0, &c_.d1, &c_.d2}) {
            QLabel* label = set->create(i);
            label->move(label->x(), top);
            label->show();
        }
    }
}

}  // namespace carovana
