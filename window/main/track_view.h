// SPDX-License-Identifier: GPL-3.0-or-later
// TrackView: the drawing area of Sfondo; a picture of the track model that repaints only changed cells.
#pragma once

#include <array>
#include <functional>

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "track/track.h"
#include "track/track_geometry.h"

namespace carovana {

class TrackView : public QWidget, public TrackObserver {
    Q_OBJECT

public:
    // On its own, a change waits at most this long for its repaint request, so that it reaches the
    // screen within one frame of a 60 Hz display while many small changes share one repaint.
    static constexpr int kRepaintDelayMs = 10;

    // Draws every cell of the model as it stands; the caller then makes the view its observer.
    explicit TrackView(const Track& track, QWidget* parent = nullptr);

    // Where row `row` starts on the screen at device pixel ratio `ratio`, in its pixels from the top
    // of the drawing area. At a fractional ratio the rows keep a whole pitch (22 px at 1.5, not
    // 22.5), so that every row and every gap is the same height.
    static int DeviceRowTop(int row, double ratio);
    static int DeviceRowHeight(double ratio);
    // The top, in the window's own pixels, at which the controls of row `row` sit level with it.
    static int RowTop(int row, double ratio);

    void cellChanged(int index, Colour colour) override;
    // Hands the cells changed so far to the screen now. A view that follows a frame tick calls
    // this at every tick and keeps no timer of its own.
    void repaintNow();
    void followTicks() {
        ticked_ = true;
        repaintTimer_.stop();
    }

    // What the track shows, in words, for assistive technology: compose writes it, running tells
    // whether a run is in progress. During a run the text is composed at most once a second.
    static constexpr int kNarrationMs = 1000;
    void setNarration(std::function<QString()> compose, std::function<bool()> running);
    QString narration() const;

    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Per row, the span of cells drawn into the picture but not yet handed to the screen.
    const std::array<QRect, kTrackRows + 1>& pendingSpans() const { return changed_; }

private:
    void drawCell(int index, Colour colour);
    void drawWhole(const Track& track);
    // At a fractional device pixel ratio the picture is kept at the screen's own pixels: each cell a
    // block of one colour, every row the same height, columns one or two pixels wide.
    bool fractional() const;
    void makeDevicePicture(qreal ratio);
    QRect deviceCell(int row, int column) const;
    QRect logicalOf(const QRect& screen) const;
    void requestRepaint();
    // Tells assistive technology that the text has changed, at most once a second.
    void narrationChanged();
    void tellNarrationChanged();

    QImage picture_;
    QImage device_;  // null unless the ratio is fractional
    qreal deviceRatio_ = 0;
    std::array<QRect, kTrackRows + 1> changed_{};  // per row, the span of cells changed since the last request
    QTimer repaintTimer_;
    bool ticked_ = false;

    std::function<QString()> compose_;
    std::function<bool()> running_;
    mutable QString narration_;
    mutable QElapsedTimer narrationAge_;
    QElapsedTimer toldAge_;
    QTimer tellTimer_;
};

}  // namespace carovana
