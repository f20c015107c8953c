/*
 * Shows a member's salary and debt amounts in disabled boxes, with a yes or no mark for
 * garnishment. One table of fields drives both the constructor, which creates the boxes, and the
 * loader, which finds them again by object name. The loader can be called again for another
 * member, as it sets every box and the mark each time.
 */
#include "FrmformDatos.h"

#include "FormParts.h"

#include "clases/controls/txtdetalle.h"
#include "db/Connection.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
struct Field {
    const char* name;
    const char* caption;
};
// Each name serves as the object name of the box and as the column read into it. A new amount
// needs its entry here and its column in the SELECT of the loader, under the same spelling.
const Field kAmounts[] = {{"nsalarione", "Salario Neto"},         {"ndeudasemp", "Saldo Deuda Empresa"},
                          {"ncuotasoen", "Cuota Deudas Empresa"}, {"ndeubanpop", "Cuotas Banco Popular"},
                          {"nmontoemba", "Saldo Embargo"},        {"ncuotaemba", "Cuota Embargo"}};
}  // namespace

FrmformDatos::FrmformDatos(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("FrmformDatos"));
    setKeepsOwnCaption(true);
    setWindowTitle(QString::fromUtf8("Análisis de crédito"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    for (const Field& f : kAmounts) {
        auto* box = new txtdetalle(QStringLiteral("9,999,999.99"), this);
        box->setObjectName(QString::fromLatin1(f.name));
        box->setEnabled(false);
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), this), row, 0);
        grid->addWidget(box, row++, 1);
    }
    auto* garnished = new QGroupBox(QStringLiteral("Salario embargado"), this);
    garnished->setObjectName(QStringLiteral("Ogpembargo"));
    // Disabling the group disables both options for the user, while the loader can still check
    // them from code.
    garnished->setEnabled(false);
    auto* yes = new QRadioButton(QStringLiteral("Si"), garnished);
    yes->setObjectName(QStringLiteral("optSi"));
    auto* no = new QRadioButton(QStringLiteral("No"), garnished);
    no->setObjectName(QStringLiteral("optNo"));
    no->setChecked(true);
    auto* options = new QHBoxLayout(garnished);
    options->addWidget(yes);
    options->addWidget(no);
    grid->addWidget(garnished, row, 0, 1, 2);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // mainForm is read on the click, so the owner can set it after construction; when null, the
    // exit only hides this form.
    buttons->addWidget(formparts::exitButton(this, [this] {
        if (mainForm) mainForm->show();
    }));
    layout->addLayout(buttons);
    resize(380, 300);
}

// The caller owns the cursor and keeps the row after the call.
void FrmformDatos::met_cargardatos_krumbetal(Connection& c, const QString& memberId, Cursor& row) {
    if (!c.execTolerant(QStringLiteral("SELECT nsalarione, ndeudasemp, ncuotasoen, ndeubanpop, nmontoemba, cvaliembar, ncuotaemba"
                                       " FROM asmaestras WHERE cidasociad = ?"),
                        {memberId}, &row))
        row.reset({});
    for (const Field& f : kAmounts)
        findChild<txtdetalle*>(QString::fromLatin1(f.name))
            ->setValue(row.isEmpty() ? Decimal() : row.value(0, QString::fromLatin1(f.name)).toDecimal());
    // Anything but S, a null included, counts as not garnished.
    const bool garnished = !row.isEmpty() && row.value(0, QStringLiteral("cvaliembar")).toString().trimmed() == QLatin1String("S");
    // The two radio buttons share a parent, so checking one unchecks the other.
    findChild<QRadioButton*>(garnished ? QStringLiteral("optSi") : QStringLiteral("optNo"))->setChecked(true);
}
