#pragma once
// The about box's exit image: a painted picture that shows a highlighted look while the
// mouse is over it, and emits clicked() on a left click.
#include <QLabel>

class ExitImage : public QLabel {
    Q_OBJECT
public:
    explicit ExitImage(QWidget* parent = nullptr);
    bool isHighlighted() const { return m_highlighted; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHighlighted(bool on);
    static QPixmap picture(bool highlighted);
    bool m_highlighted = false;
};
