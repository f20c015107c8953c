/*
 * Builds a framed panel with a bold title over a word-wrapped text; the two setters only replace
 * the label texts.
 */
#include "clscomentario.h"

#include <QLabel>
#include <QVBoxLayout>

clscomentario::clscomentario(QWidget* parent)
    : QFrame(parent), m_title(new QLabel(this)), m_text(new QLabel(this)) {
    setFrameShape(QFrame::StyledPanel);
    m_title->setObjectName(QStringLiteral("lbttitulo"));
    m_text->setObjectName(QStringLiteral("lbtcomentario"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    // The stretch of 1 gives spare height to the text, so the title keeps its own.
    layout->addWidget(m_text, 1);
}

void clscomentario::setTitulo(const QString& text) { m_title->setText(text); }
void clscomentario::setComentario(const QString& text) { m_text->setText(text); }
