#pragma once
// The note panel: a title (lbttitulo) over a text (lbtcomentario).
#include <QFrame>

class QLabel;

class clscomentario : public QFrame {
    Q_OBJECT
public:
    explicit clscomentario(QWidget* parent = nullptr);
    void setTitulo(const QString& text);
    void setComentario(const QString& text);
    QLabel* lbttitulo() const { return m_title; }
    QLabel* lbtcomentario() const { return m_text; }

private:
    QLabel* m_title;
    QLabel* m_text;
};
