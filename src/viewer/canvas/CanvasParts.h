#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

class QLabel;
class QVariantAnimation;

// The pieces of the page area: the page raster, the frame around it, the
// empty-workspace message and the loader.
namespace tf {


// The page raster (`pdf-render`). It paints the last delivered image over the
// whole widget; the image carries its device pixel ratio, so a render made at
// the screen's ratio maps one image pixel to one device pixel. It takes no
// mouse input: the overlay above it does.
class PageSurface : public QWidget
{
    Q_OBJECT
public:
    explicit PageSurface(QWidget *parent = nullptr);

    void setPage(const QImage &image, const QSize &logicalSize);
    void clear();
    QImage image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// The page frame (`canvas-wrapper`): a soft shadow and a thin border drawn
// around the page, which sits kShadow pixels inside the frame. Painted by
// hand rather than with a graphics effect, so that overlay repaints do not
// re-render the page into an offscreen buffer.
class PageFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShadow = 8;

    explicit PageFrame(QWidget *parent = nullptr);
    QRect pageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A QIcon painted at the widget's size, sharp at any pixel ratio.
class IconView : public QWidget
{
    Q_OBJECT
public:
    IconView(const QIcon &icon, int size, QWidget *parent = nullptr);

    // Degrees; the spinner turns it.
    void setRotation(qreal degrees);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
    qreal m_rotation = 0;
};

// "Upload a Bank Statement": shown while no document is open. It lets every
// mouse event through to what lies below.
class EmptyWorkspace : public QWidget
{
    Q_OBJECT
public:
    explicit EmptyWorkspace(QWidget *parent = nullptr);
};

// "RENDERING PDF..." with a turning spinner, over the whole page area.
class LoaderOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit LoaderOverlay(QWidget *parent = nullptr);
    bool spinning() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    IconView *m_spinner = nullptr;
    QVariantAnimation *m_turn = nullptr;
};

} // namespace tf
