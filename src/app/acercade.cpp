/*
 * Builds a frameless box of fixed size, with the exit image and the link placed by hand over a
 * background painted for the current edition. A click on the image leads to salir(), which closes
 * the box and tells its listeners only after the exit is confirmed.
 */
#include "acercade.h"

#include "EditionBackground.h"
#include "ExitImage.h"
#include "clases/forms/ExitConfirmation.h"
#include "services/GlobalState.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>

acercade::acercade(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("acercade"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAuthorship(QStringLiteral("VELNOR"), QStringLiteral("27/12/2026"));
    // Constructing the box, not showing it, makes it the current form in the global state.
    GlobalState& g = globalsForUpdate();
    g.vpbc_detaaplica = caption();
    g.vpbcnomfor = objectName();
    setWindowTitle(g.vpbc_detaaplica);
    // Set before the children are placed, since their positions are worked out from width() and
    // height().
    setFixedSize(480, 280);

    m_exit = new ExitImage(this);
    m_exit->setObjectName(QStringLiteral("imgsalir"));
    m_exit->move(width() - m_exit->width() - 12, height() - m_exit->height() - 12);
    connect(m_exit, &ExitImage::clicked, this, &acercade::salir);

    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("hlkpagina"));
    const QString shown = QString(webAddress()).remove(QStringLiteral("https://")).remove(u'/');
    m_link->setText(QStringLiteral("<a style=\"color:#ffffff\" href=\"%1\">%2</a>").arg(webAddress(), shown));
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_link->setOpenExternalLinks(true);
    // The label needs its final size here because the next line uses its height.
    m_link->adjustSize();
    m_link->move(28, height() - m_link->height() - 22);
}

void acercade::salir() {
    // A declined confirmation leaves the box open and emits nothing.
    if (!confirmarSalida()) return;
    close();
    emit exited();
}

void acercade::paintEvent(QPaintEvent*) {
    QPainter p(this);
    EditionBackground::forEdition(globals().vgec_tipversio).paint(p, rect());
}

void acercade::showEvent(QShowEvent* event) {
    // rect().center() is half the box, (239, 139). On a free area of 1920 by 1040 at the origin,
    // whose centre is (959, 519), the box moves to (720, 380).
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    frmsimplenor::showEvent(event);
}
