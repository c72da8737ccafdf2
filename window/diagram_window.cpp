/*
 * Draws a trip's plan and run as a space-time diagram and saves it as a picture. The window owns
 * the one scene and the view holds a reference to it, so the window's methods change the scene in
 * place and then ask for a repaint. While a run goes on, its events gather in the scene and a
 * single-shot timer spaces out the paints. When a moment of the trip is shown, the scene is cut
 * back to it and the lines come from a kept layer of the whole trip. After a new plan, a clearing
 * or a resize the cursor is placed again, as no layout does it.
 */
#include "window/diagram_window.h"

#include <algorithm>
#include <cmath>

#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include "diagram/diagram_file.h"
#include "files/picture_format.h"
#include "files/whole_file.h"
#include "simulation/schedule.h"

namespace carovana {

namespace {

// A click on the time line puts the cursor there, as on a player's time line, rather than moving
// it a page towards the click.
class JumpToClickStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

DiagramView::DiagramView(const DiagramScene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    setObjectName("Diagramma");
    // Qt then leaves the background unerased, so a paint has to cover the whole widget, which
    // copying the ground does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(400, 240);
}

void DiagramView::paintEvent(QPaintEvent*) {
    QElapsedTimer clock;
    clock.start();
    const QRectF area(rect());
    const double dpr = devicePixelRatioF();
    const double hours = LayoutOf(area, scene_).hours;
    // The kept ground serves until something it was drawn for differs. The hours count too: when a
    // run stretches the axis, the same plan falls on other pixels.
    if (ground_.isNull() || ground_.size() != (size() * dpr) || ground_.devicePixelRatio() != dpr ||
        groundHours_ != hours || groundWithRun_ != scene_.hasRun) {
        ground_ = QImage(size() * dpr, QImage::Format_RGB32);
        ground_.setDevicePixelRatio(dpr);
        QPainter painter(&ground_);
        DrawDiagramGround(painter, area, scene_);
        groundHours_ = hours;
        groundWithRun_ = scene_.hasRun;
    }
    QPainter painter(this);
    // The ground is opaque: copied, not blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, ground_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!whole_ || !scene_.hasRun) {
        DrawDiagramRun(painter, area, scene_);
    } else {
        // The layer must match the ground pixel for pixel and in hours, or the lines would slip
        // against the axes.
        if (lines_.size() != ground_.size() || lines_.devicePixelRatio() != dpr || linesHours_ != hours) {
            lines_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            lines_.setDevicePixelRatio(dpr);
            lines_.fill(Qt::transparent);
            // The copy takes the trip's full events and end, while the shown scene stops at the
            // cursor's moment. One layer can thus serve every moment without stroking the lines
            // again.
            DiagramScene whole = scene_;
            whole.events = wholeEvents_;
            whole.runHours = wholeHours_;
            QPainter linePainter(&lines_);
            DrawDiagramRunLines(linePainter, area, whole);
            linesHours_ = hours;
        }
        // The shown moment's x bounds the clip, so the lines to its right stay hidden.
        const double cut = LayoutOf(area, scene_).at({scene_.runHours, 0}).x();
        painter.save();
        painter.setClipRect(QRectF(0, 0, cut, height()));
        painter.drawImage(0, 0, lines_);
        painter.restore();
        // Drawn after the restore, so that the clip does not cut the marks.
        DrawDiagramRunMarks(painter, area, scene_);
    }
    // Measured on each paint, as repaintSoon sets the wait before the next one by it.
    lastPaint_ = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

// The inverse of the plot's scale, not clamped: with the plot's left edge at 60, a width of 800
// and 8 hours, x = 460 gives 4 hours and x = 20 gives -0.4. Whoever receives the time has to bound
// it.
double DiagramView::hoursAt(double x) const {
    const DiagramLayout layout = LayoutOf(QRectF(rect()), scene_);
    return (x - layout.plot.left()) / layout.plot.width() * layout.hours;
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && picked_) picked_(hoursAt(event->position().x()));
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && picked_) picked_(hoursAt(event->position().x()));
}

void DiagramView::keepWholeTrip(const std::vector<RunEvent>& events, double endHours) {
    if (whole_) return;  // the same trip until it is forgotten
    wholeEvents_ = events;
    wholeHours_ = endHours;
    whole_ = true;
    // A null image has no size, so it cannot match the ground and the next paint draws the layer
    // anew.
    lines_ = QImage();
}

void DiagramView::forgetWholeTrip() {
    whole_ = false;
    wholeEvents_.clear();
    lines_ = QImage();
}

DiagramWindow::DiagramWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("DiagrammaSpazioTempo");
    setWindowTitle(QString::fromUtf8("Carovana - Diagramma spazio-tempo"));
    view_ = new DiagramView(scene_, this);
    // Fixed only while adjustSize below measures the window; the limits are loosened right after
    // it.
    view_->setFixedSize(kDiagramWidth, kDiagramHeight);
    salva_ = new QPushButton(QString::fromUtf8("Salva..."), this);
    salva_->setObjectName("Salva");
    salva_->setAutoDefault(false);
    salva_->setToolTip(QString::fromUtf8("Salva il diagramma in un file SVG, PNG o PDF"));
    salva_->setAccessibleDescription(salva_->toolTip());
    view_->setAccessibleName(QString::fromUtf8("Diagramma spazio-tempo"));
    // Makes the cursor strip, the buttons and the label that the layouts below take in, so it has
    // to come first.
    layOutMoves();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous_);
    buttons->addWidget(next_);
    buttons->addSpacing(12);
    buttons->addWidget(momentShown_);
    buttons->addStretch();
    buttons->addWidget(salva_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(cursorStrip_);
    layout->addLayout(buttons);
    // Opened at the runner's size; from then on the user may resize it as he likes.
    adjustSize();
    view_->setMinimumSize(400, 240);
    view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    frame_.setSingleShot(true);
    frame_.setInterval(16);
    connect(&frame_, &QTimer::timeout, view_, qOverload<>(&QWidget::update));
    connect(salva_, &QPushButton::clicked, this, [this] { clickSalva(); });
    view_->installEventFilter(this);
}

// The cursor lies in a strip of its own under the plot, placed by hand so that its ends meet the
// time axis; the buttons are usable only where a trip can be moved, which whoever moves it says.
void DiagramWindow::layOutMoves() {
    cursorStrip_ = new QWidget(this);
    cursor_ = new QSlider(Qt::Horizontal, cursorStrip_);
    cursor_->setObjectName("Cursore");
    cursor_->setRange(0, kCursorSteps);
    cursor_->setSingleStep(1);
    // A page is 50 of the 1000 positions, a twentieth of the span.
    cursor_->setPageStep(kCursorSteps / 20);
    cursor_->setTracking(true);
    cursor_->setEnabled(false);
    auto* style = new JumpToClickStyle;
    style->setParent(this);  // made after the cursor, so deleted after it
    cursor_->setStyle(style);
    cursor_->setAccessibleName(QString::fromUtf8("Momento del viaggio"));
    cursor_->setToolTip(QString::fromUtf8("Trascinare per rivedere il viaggio in ogni suo momento"));
    // Measured after the style is set, since the size hint depends on it. The strip needs a fixed
    // height because its child lies in no layout.
    cursorStrip_->setFixedHeight(cursor_->sizeHint().height());
    previous_ = new QPushButton(QString::fromUtf8("Evento precedente"), this);
    previous_->setObjectName("EventoPrecedente");
    next_ = new QPushButton(QString::fromUtf8("Evento successivo"), this);
    next_->setObjectName("EventoSuccessivo");
    momentShown_ = new QLabel(this);
    momentShown_->setObjectName("MomentoMostrato");
    momentShown_->setAccessibleName(QString::fromUtf8("Momento mostrato"));
    for (QPushButton* move : {previous_, next_}) {
        move->setAutoDefault(false);
        move->setEnabled(false);
    }
}

bool DiagramWindow::eventFilter(QObject* watched, QEvent* event) {
    // The view already has its new size when the resize event arrives, so its rectangle can be
    // used here. The event is only watched and still reaches the view.
    if (watched == view_ && event->type() == QEvent::Resize) alignCursor();
    return QWidget::eventFilter(watched, event);
}

void DiagramWindow::alignCursor() {
    const DiagramLayout layout = LayoutOf(QRectF(view_->rect()), scene_);
    // The part of the axis the cursor covers; a span of 0, or an axis without hours, gives the
    // whole of it.
    const double share = cursorSpan_ > 0 && layout.hours > 0 ? std::min(1.0, cursorSpan_ / layout.hours) : 1.0;
    const int handle = cursor_->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, cursor_);
    // The handle's centre stops half a handle short of each end of the slider, so the slider
    // sticks out by that much on both sides. With the plot at 60, 800 wide, a share of 0.75 and a
    // handle of 20, it starts at 50 and is 620 wide: the centre runs from 60 to 660, which is 60 +
    // 800 * 0.75.
    const int left = static_cast<int>(std::lround(layout.plot.left())) - handle / 2;
    const int width = static_cast<int>(std::lround(layout.plot.width() * share)) + handle;
    // However short the span, the handle keeps its own width again to move in.
    cursor_->setGeometry(left, 0, std::max(width, 2 * handle), cursorStrip_->height());
}

void DiagramWindow::setCursorSpan(double hours) {
    if (hours == cursorSpan_) return;
    cursorSpan_ = hours;
    alignCursor();
}

void DiagramWindow::showMoment(const std::vector<RunEvent>& events, double hours, double endHours) {
    // The axis spans the whole trip from now on, as the kept lines do.
    scene_.reachedHours = std::max(scene_.reachedHours, endHours);
    view_->keepWholeTrip(events, endHours);
    scene_.events.clear();
    for (const RunEvent& event : events) {
        // Relies on the events being in order of time. One that falls exactly at the shown hours
        // is kept.
        if (event.hours > hours) break;
        scene_.events.push_back(event);
    }
    scene_.runHours = hours;
    // The update below covers any repaint still waiting.
    frame_.stop();
    view_->update();
}

void DiagramWindow::present() {
    show();
    raise();
    activateWindow();
}

void DiagramWindow::showPlan(const RunState& validated, int pathLength) {
    const PlanAhead ahead = PlanBeforeTheRun(validated, pathLength);
    // Assigned in place, since the view refers to this very object; the new scene also drops the
    // events of an earlier run.
    scene_ = PlannedScene(ahead.state, ahead.plan);
    view_->forgetWholeTrip();
    // The view's own checks compare size, hours and run, not the plan, so another plan of equal
    // length would otherwise leave the old ground on screen.
    view_->groundChanged();
    view_->update();
    alignCursor();
}

void DiagramWindow::clear() {
    // An empty scene has no plan either, so eventHappened ignores runs until showPlan is called
    // again.
    scene_ = DiagramScene{};
    frame_.stop();
    view_->forgetWholeTrip();
    view_->groundChanged();
    view_->update();
    alignCursor();
}

void DiagramWindow::eventHappened(const RunEvent& event) {
    // Every run begins with participant 1's pick-up at the start: a new run, drawn afresh.
    if (event.kind == RunEvent::Kind::PickUp && event.participant == 1 && event.hours == 0) {
        scene_.events.clear();
        scene_.runHours = 0;
        scene_.reachedHours = 0;
        view_->forgetWholeTrip();
        // A run is drawn only over a plan; without one its events and passes are dropped by the
        // checks on hasRun.
        scene_.hasRun = scene_.hasPlan;
    }
    if (!scene_.hasRun) return;
    scene_.events.push_back(event);
    repaintSoon();
}

void DiagramWindow::passEnded(double hours) {
    if (!scene_.hasRun) return;
    scene_.runHours = hours;
    repaintSoon();
}

void DiagramWindow::repaintSoon() {
    // A hidden window needs no timer: the scene is kept up to date and is painted when the window
    // shows. A wait already going on will cover this change too.
    if (!isVisible() || frame_.isActive()) return;
    // Waiting 19 times the last paint keeps painting near a twentieth of the time: a paint of 10
    // ms waits 190 ms, so 10 in 200. Below about 0.84 ms the floor of 16 ms holds.
    const int spacedMs = static_cast<int>(view_->lastPaintSeconds() * 19 * 1000);
    frame_.start(std::max(16, spacedMs));
}

std::string DiagramWindow::askForFile() {
    if (chooseFile_) return chooseFile_();
    QString filter = QString::fromUtf8("SVG (*.svg)");
    const QString path = QFileDialog::getSaveFileName(
        this, QString::fromUtf8("Salva il diagramma"), QString::fromUtf8("diagramma.svg"),
        QString::fromUtf8("SVG (*.svg);;PNG (*.png);;PDF (*.pdf)"), &filter);
    // A cancelled dialog gives an empty path, which clickSalva takes as no file. The path is in
    // the local 8-bit encoding, and clickSalva decodes it the same way to show it.
    return path.toLocal8Bit().toStdString();
}

void DiagramWindow::clickSalva() {
    const std::string path = askForFile();
    if (path.empty()) return;  // cancelled
    const QString shown = QString::fromLocal8Bit(path.c_str());
    // The name's ending decides the format, not the filter picked in the dialog.
    const auto format = PictureFormatOf(path);
    if (!format) {
        tellFailure(shown, QString::fromUtf8("il nome deve finire con .svg, .png o .pdf"));
        return;
    }
    // The picture is made whole in memory before the file is touched, so a drawing that fails
    // writes nothing. It takes the scene as shown now, at the view's present size.
    const QByteArray bytes = DiagramFile(scene_, *format, view_->size());
    if (bytes.isEmpty()) {
        tellFailure(shown, QString::fromUtf8("il disegno non si è potuto preparare"));
        return;
    }
    // A result that tests true is a failure and carries its reason; success passes silently.
    if (const auto failure =
            WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        tellFailure(shown, QString::fromLocal8Bit(failure->reason.c_str()));
    }
}

// Opened, not executed: the notice runs no event loop of its own, also inside a run's pump.
void DiagramWindow::tellFailure(const QString& path, const QString& reason) {
    // Made at the first failure and reused afterwards with a new text.
    if (failure_ == nullptr) {
        failure_ = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
        failure_->setObjectName("SalvataggioFallito");
    }
    // Both arguments go in with one call, so a "%2" inside the path is not taken for a
    // placeholder.
    failure_->setText(QString::fromUtf8("Il diagramma non è stato salvato in «%1»: %2. "
                                        "Un file già presente è rimasto com'era.")
                          .arg(path, reason));
    failure_->open();
}

}  // namespace carovana
