// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/main_layout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "picture/qt_colour.h"
#include "simulation/cleared_texts.h"
#include "track/track_geometry.h"
#include "window/command_keys.h"
#include "window/main/label_text.h"
#include "window/main/track_view.h"
#include "window/main/window_font.h"
#include "window/trip/run_pace.h"

namespace carovana {

namespace {

// Captions are written in the source as UTF-8 ("velocità"), and shown in the language chosen.
QString Text(const char* text) { return QCoreApplication::translate("carovana::MainWindow", text); }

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

// A box a run rewrites many times a second paints its whole rectangle itself, in the colour the
// group box has under it: a box that is not opaque has the group box repaint under every change.
// The colour is read off the group box at a point of its inside that no control covers, since the
// style draws that inside and may blend it over the window's colour.
void KeepOpaque(QGroupBox* frame, QPoint inside, std::initializer_list<QLineEdit*> boxes) {
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    frame->render(&pixel, QPoint(), QRegion(QRect(inside, QSize(1, 1))), QWidget::DrawWindowBackground);
    for (QLineEdit* box : boxes) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, pixel.pixelColor(0, 0));
        box->setPalette(palette);
        box->setBackgroundRole(QPalette::Window);
        box->setAutoFillBackground(true);
    }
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

// A button of no command: ManOnOff, which switches the editing on and off.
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

namespace {

// Lays out one window's controls, frame by frame, as designed.
class MainLayout {
public:
    MainLayout(QWidget& window, MainControls& controls, const Track& track)
        : window_(window), c_(controls), track_(track) {}

    void layOut() {
        layOutWindow();
        layOutTrack();
        layOutRowTemplates();
        layOutLegends();
        layOutFrame2();
        layOutFrame1();
        layOutFrame4();
        layOutFrame3();
        layOutAnimation();
        layOutGuide();
    }
    void makeRows();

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
    void layOutGuide();

    QWidget& window_;
    MainControls& c_;
    const Track& track_;
};

void MainLayout::layOutWindow() {
    window_.setObjectName("Carovana");
    window_.setWindowTitle(Text(QT_TRANSLATE_NOOP("carovana::MainWindow", "Carovana - Almanacco")));
    // A fixed frame with a caption only: no system menu, no minimise, maximise or close button.
    window_.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window_.setFixedSize(kMainClientWidth, kMainClientHeight);
    window_.move(0, 0);
    window_.setFont(WindowFont(window_.font()));
}

void MainLayout::layOutTrack() {
    c_.Sfondo = new QFrame(&window_);
    c_.Sfondo->setObjectName("Sfondo");
    c_.Sfondo->setGeometry(22, 0, kSfondoWidth, kSfondoHeight);
    c_.Sfondo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c_.Sfondo->setLineWidth(2);
    QPalette background = c_.Sfondo->palette();
    background.setColor(QPalette::Window, Qt::black);
    c_.Sfondo->setPalette(background);
    c_.Sfondo->setAutoFillBackground(true);
    // The drawing area fills Sfondo inside its border, also when Sfondo's height changes.
    auto* area = new QHBoxLayout(c_.Sfondo);
    area->setContentsMargins(0, 0, 0, 0);
    c_.trackView = new TrackView(track_, c_.Sfondo);
    area->addWidget(c_.trackView);
}

void MainLayout::layOutRowTemplates() {
    // The templates are designed hidden; the Load step makes the visible copies.
    c_.SetManual.setTemplate(NewScrollBar(c_.trackView, "SetManual", {12, 3, 167, 12}, 1, 99, 10, 10));
    c_.VelLabel.setTemplate(NewLabel(&window_, "VelLabel", {2, 3, 17, 17}, "10", Qt::AlignRight));
    c_.Impiegato.setTemplate(NewLabel(&window_, "Impiegato", {1038, 3, 57, 17}, kClearedTime, Qt::AlignHCenter));
    c_.d0.setTemplate(NewLabel(&window_, "d0", {1104, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    c_.d1.setTemplate(NewLabel(&window_, "d1", {1144, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    c_.d2.setTemplate(NewLabel(&window_, "d2", {1184, 3, 33, 17}, kClearedLeg, Qt::AlignRight));
    const std::initializer_list<QWidget*> models = {c_.SetManual[0], c_.VelLabel[0], c_.Impiegato[0],
                                                    c_.d0[0], c_.d1[0], c_.d2[0]};
    for (QWidget* model : models) model->hide();
}

void MainLayout::layOutLegends() {
    NewLabel(&window_, "Label6", {2, 483, 17, 17},
             //: the column of the participants' speeds (Velocità i)
             QT_TRANSLATE_NOOP("carovana::MainWindow", "Vi"), Qt::AlignRight);
    QLabel* motorbikeTime =
        NewLabel(&window_, "Label10", {1038, 483, 57, 25},
                 //: first line of the column head over each rider's time on the motorbike; 57 x 25 pixels
                 QT_TRANSLATE_NOOP("carovana::MainWindow", "Tempo in moto"), Qt::AlignHCenter);
    motorbikeTime->setWordWrap(true);
    SetTextColour(motorbikeTime, kRed);  // the colour of the group's rows during a run
    QLabel* totalTime = NewLabel(&window_, "Label11", {1038, 512, 57, 25},
                                 //: second line: or the walker's whole time; 57 x 25 pixels
                                 QT_TRANSLATE_NOOP("carovana::MainWindow", "o tempo complessivo"), Qt::AlignHCenter);
    totalTime->setWordWrap(true);
    NewLabel(&window_, "Label7", {1096, 483, 57, 17}, "d0", Qt::AlignHCenter);
    NewLabel(&window_, "Label8", {1136, 483, 57, 17}, "d1", Qt::AlignHCenter);
    NewLabel(&window_, "Label9", {1176, 483, 57, 17}, "d2", Qt::AlignHCenter);
}

void MainLayout::layOutFrame2() {
    c_.Frame2 =
        NewFrame(&window_, "Frame2", {24, 488, 361, 97}, QT_TRANSLATE_NOOP("carovana::MainWindow", "Dati generali"));
    NewLabel(c_.Frame2, "Label1", {8, 24, 137, 17}, QT_TRANSLATE_NOOP("carovana::MainWindow", "Numero partecipanti"),
             Qt::AlignHCenter);
    c_.SetWalker = NewScrollBar(c_.Frame2, "SetWalker", {8, 48, 167, 17}, 2, kMaxParticipants, 10, 32);
    c_.NumWalker = NewTextBox(c_.Frame2, "NumWalker", {80, 72, 25, 19}, "32");
    NewLabel(c_.Frame2, "Label2", {200, 24, 137, 17},
             QT_TRANSLATE_NOOP("carovana::MainWindow", "Lunghezza percorso (Km)"), Qt::AlignHCenter);
    c_.PathLen = NewScrollBar(c_.Frame2, "PathLen", {184, 48, 167, 17}, 1, 50, 10, 10);
    c_.Path = NewTextBox(c_.Frame2, "Path", {264, 72, 25, 19}, "10");
}

void MainLayout::layOutFrame1() {
    c_.Frame1 = NewFrame(&window_, "Frame1", {400, 488, 289, 97},
                         QT_TRANSLATE_NOOP("carovana::MainWindow", "Definizione velocità dei partecipanti"));
    c_.velTypeGroup = new QButtonGroup(&window_);
    c_.velTypeGroup->setExclusive(true);
    const struct {
        const char* name;
        QRect place;
        const char* caption;
    } options[] = {{"VelType(0)",
                    {8, 16, 57, 25},
                    //: the speed mode: every participant at one speed
                    QT_TRANSLATE_NOOP("carovana::MainWindow", "Fissa")},
                   {"VelType(1)",
                    {8, 40, 73, 25},
                    //: the speed mode: random speeds
                    QT_TRANSLATE_NOOP("carovana::MainWindow", "Random")},
                   {"VelType(2)",
                    {8, 64, 73, 25},
                    //: the speed mode: each speed set by hand
                    QT_TRANSLATE_NOOP("carovana::MainWindow", "Manuale")}};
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
    c_.ManOnOff = NewButton(c_.Frame1, "ManOnOff", {80, 68, 25, 17},
                            //: the switch that turns on editing each row's speed; 25 x 17 pixels
                            QT_TRANSLATE_NOOP("carovana::MainWindow", "On"));
    c_.ManOnOff->setEnabled(false);  // only in the manual mode
    c_.ManValida = NewCommandButton(c_.Frame1, Command::Validate, {168, 68, 57, 17});
}

void MainLayout::layOutFrame4() {
    c_.Frame4 = NewFrame(&window_, "Frame4", {696, 488, 337, 97},
                         //: the frame of the outcome: the times and the arrivals
                         QT_TRANSLATE_NOOP("carovana::MainWindow", "Esito"));
    NewLabel(c_.Frame4, "Label3", {8, 36, 89, 17},
             //: the elapsed time; 89 x 17 pixels
             QT_TRANSLATE_NOOP("carovana::MainWindow", "Tempo impiegato"));
    c_.Tempo[0] = NewTextBox(c_.Frame4, "Tempo(0)", {104, 32, 65, 19}, kClearedTime);
    NewLabel(c_.Frame4, "Label5", {8, 68, 89, 17},
             //: the predicted time; 89 x 17 pixels
             QT_TRANSLATE_NOOP("carovana::MainWindow", "Tempo previsto"));
    c_.Tempo[1] = NewTextBox(c_.Frame4, "Tempo(1)", {104, 64, 65, 19}, kClearedTime);
    NewLabel(c_.Frame4, "Label4", {224, 32, 89, 17},
             //: how many have arrived; 89 x 17 pixels
             QT_TRANSLATE_NOOP("carovana::MainWindow", "Giunti alla meta"));
    c_.Giunti = NewTextBox(c_.Frame4, "Giunti", {200, 48, 129, 19}, kClearedArrivals);
    KeepOpaque(c_.Frame4, {100, 40}, {c_.Tempo[0], c_.Tempo[1], c_.Giunti});
}

void MainLayout::layOutFrame3() {
    c_.Frame3 = NewFrame(&window_, "Frame3", {736, 584, 265, 49}, QT_TRANSLATE_NOOP("carovana::MainWindow", "Comandi"));
    c_.Via = NewCommandButton(c_.Frame3, Command::Start, {8, 16, 57, 25});
    c_.Ferma = NewCommandButton(c_.Frame3, Command::SuspendResume, {72, 16, 57, 25});
    c_.Ripristina = NewCommandButton(c_.Frame3, Command::Clear, {136, 16, 57, 25});
    c_.Fine = NewCommandButton(c_.Frame3, Command::Quit, {200, 16, 57, 25});
}

// The pace of the animation, in the free strip below Frame2 and Frame1.
void MainLayout::layOutAnimation() {
    c_.Animazione =
        NewFrame(&window_, "Animazione", {24, 588, 361, 45}, QT_TRANSLATE_NOOP("carovana::MainWindow", "Animazione"));
    NewLabel(c_.Animazione, "LabelDurata", {8, 20, 41, 17},
             //: how long the animation lasts on the screen; 41 x 17 pixels
             QT_TRANSLATE_NOOP("carovana::MainWindow", "Durata"));
    c_.Durata = new QComboBox(c_.Animazione);
    c_.Durata->setObjectName("Durata");
    c_.Durata->setGeometry(56, 16, 129, 23);
    for (const RunPace::Entry& entry : RunPace::kEntryList) c_.Durata->addItem(Text(entry.caption));
    c_.Durata->setCurrentIndex(RunPace::kDefaultEntry);
    c_.Passo = NewCommandButton(c_.Animazione, Command::Step, {200, 15, 57, 25});
    c_.Diagramma = NewCommandButton(c_.Animazione, Command::Diagram, {264, 15, 89, 25});
    // Beside the frame, in the strip below Frame1 that no control uses, level with its buttons.
    c_.Esperimenti = NewCommandButton(&window_, Command::Experiments, {400, 603, 89, 25});
}

// Level with the command buttons, in the corner under the legends that nothing else uses.
void MainLayout::layOutGuide() {
    c_.Guida = NewCommandButton(&window_, Command::Guide, {1192, 600, 25, 25});
}

// The Load step's rows, made once the model is loaded: they read none of it.
void MainLayout::makeRows() {
    // At a fractional scale the track's rows keep a whole pitch of screen pixels; the rows' controls
    // follow them (at a whole scale this is CellTop).
    const double ratio = window_.devicePixelRatioF();
    for (int i = 1; i <= kMaxParticipants; ++i) {
        const int top = TrackView::RowTop(i, ratio);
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

}  // namespace

void LayOutMainWindow(QWidget& window, MainControls& controls, const Track& track) {
    MainLayout(window, controls, track).layOut();
}

void MakeMainRows(QWidget& window, MainControls& controls, const Track& track) {
    MainLayout(window, controls, track).makeRows();
}

}  // namespace carovana
