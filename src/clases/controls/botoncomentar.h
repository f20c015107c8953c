#pragma once
// The help button: shows the screen's help text under its title (vpbc_titulocomen and
// vpbc_comentario as the screen sets them before the click); its tooltip is "Acerca de "
// and the option's caption.
#include <QPushButton>

class botoncomentar : public QPushButton {
    Q_OBJECT
public:
    explicit botoncomentar(QWidget* parent = nullptr);
    // The title and the text the button shows.
    void setComment(const QString& title, const QString& text);
    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }

private:
    QString m_title, m_text;
};
