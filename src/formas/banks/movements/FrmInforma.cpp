/*
 * Builds three rows of a name box and a date box once, in the constructor, and fill() later
 * replaces only their texts. The form is hidden rather than destroyed, so it keeps the former
 * document's texts until fill() runs again.
 */
#include "FrmInforma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The hours run from 00 to 23, as the format has no AM/PM mark.
QString shownDate(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}
}  // namespace

FrmInforma::FrmInforma(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("FrmInforma"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Información del Movimiento Bancario"));
    auto* grid = new QGridLayout;
    const struct { const char* caption; const char* name; const char* date; } rows[] = {
        {"Creado por:", "TxtCreado", "TxtFecCrea"},
        {"Modificado por:", "TxtModifi", "TxtFecModi"},
        {"Aplicado por:", "TxtAplica", "TxtFecApli"},
    };
    // Filled in turn with the name and the date box of each row, so even positions hold names and
    // odd ones dates. The assignment to the members after the loop relies on this order.
    QLineEdit* made[6];
    int i = 0;
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[r].caption), this), r, 0);
        made[i] = box(rows[r].name);
        made[i]->setMinimumWidth(260);
        grid->addWidget(made[i++], r, 1);
        made[i] = box(rows[r].date);
        made[i]->setMinimumWidth(150);
        grid->addWidget(made[i++], r, 2);
    }
    m_createdBy = made[0], m_created = made[1], m_modifiedBy = made[2], m_modified = made[3], m_appliedBy = made[4],
    m_applied = made[5];
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setToolTip(QStringLiteral("Aceptar"));
    CmdAceptar->setDefault(true);
    // Hiding keeps the form and its boxes for the next use.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { hide(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdAceptar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

QLineEdit* FrmInforma::box(const char* name) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    // Tab passes the box by, but a click still enters it, so its text can be selected and copied.
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

void FrmInforma::fill(const movements::MovementReads::Information& info) {
    m_createdBy->setText(info.createdBy);
    m_created->setText(shownDate(info.created));
    m_modifiedBy->setText(info.modifiedBy);
    m_modified->setText(shownDate(info.modified));
    m_appliedBy->setText(info.appliedBy);
    m_applied->setText(shownDate(info.applied));
}
