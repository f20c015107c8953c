/*
 * Shows a help message on click. The title and text are read at that moment, so setComment() may
 * change them between clicks, while the tooltip is fixed on construction.
 */
#include "botoncomentar.h"

#include "services/Dialogs.h"
#include "services/GlobalState.h"

botoncomentar::botoncomentar(QWidget* parent) : QPushButton(QStringLiteral("?"), parent) {
    setObjectName(QStringLiteral("botoncomentar"));
    setToolTip(QStringLiteral("Acerca de ") + globals().vpbc_detaaplica);
    setFixedWidth(32);
    connect(this, &QAbstractButton::clicked, this,
            [this] { Dialogs::current().message(m_text, m_title, Dialogs::Icon::Information); });
}

void botoncomentar::setComment(const QString& title, const QString& text) {
    m_title = title;
    m_text = text;
}
