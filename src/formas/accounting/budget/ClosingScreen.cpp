/*
 * Assembles the common window of the closing screens: an empty grid for caption and value rows, a
 * wrapped comment label below it, and the process and exit buttons. A derived screen fills the
 * grid through addRow() and supplies run(), which a permitted click on the process button starts.
 * The parameters keep their default values until readParameters() has returned true.
 */
#include "ClosingScreen.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/cuadrozoom.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ClosingScreen::ClosingScreen(QWidget* parent) : frmformsimple(parent) {
    Cuadrozoom1 = new cuadrozoom(this);
    Cuadrozoom1->setObjectName(QStringLiteral("Cuadrozoom1"));
    auto* panel = new QVBoxLayout(Cuadrozoom1);
    m_rows = new QGridLayout;
    panel->addLayout(m_rows);
    lbtcomentario = new QLabel(Cuadrozoom1);
    lbtcomentario->setObjectName(QStringLiteral("lbtcomentario"));
    lbtcomentario->setWordWrap(true);
    panel->addWidget(lbtcomentario);
    Botonprocesa1 = new botonprocesa(this);
    Botonprocesa1->setObjectName(QStringLiteral("Botonprocesa1"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Botonprocesa1);
    buttons->addWidget(exit);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(Cuadrozoom1);
    m_layout->addLayout(buttons);
    // The virtual run() is called at click time, when the derived object is complete; it is pure
    // in this class, so the constructor itself could not call it.
    connect(Botonprocesa1, &botonprocesa::allowedClick, this, [this] { run(); });
    resize(520, 260);
}

bool ClosingScreen::readParameters(const QString& failure) {
    AccountingPeriod period;
    // Every result other than Ok ends the same way: the caller's text is shown and m_p keeps what
    // it held.
    if (period.load(db()) != AccountingPeriod::Load::Ok) {
        Dialogs::current().message(failure, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    m_p = period.parameters();
    return true;
}

QLabel* ClosingScreen::addRow(const char* captionName, const QString& caption, const char* valueName) {
    // An empty QGridLayout already counts one row, so the first pair goes to row 1, the next to
    // row 2, and row 0 stays empty.
    const int row = m_rows->rowCount();
    auto* c = new QLabel(caption, Cuadrozoom1);
    c->setObjectName(QString::fromLatin1(captionName));
    auto* v = new QLabel(Cuadrozoom1);
    v->setObjectName(QString::fromLatin1(valueName));
    m_rows->addWidget(c, row, 0);
    m_rows->addWidget(v, row, 1);
    m_rows->setColumnStretch(1, 1);
    return v;
}

QString ClosingScreen::period(const QString& first, const QString& last) {
    return first.trimmed() + QStringLiteral(" - ") + last.trimmed();
}
