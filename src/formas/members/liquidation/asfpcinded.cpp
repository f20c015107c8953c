/*
 * Lets the user pick a new employer and payroll type for one member and writes both to his row.
 * The constructor builds the widgets, reads the member's current codes and fills both lists with
 * them preselected; m_loaded turns true only when all three reads succeed.
 * DeductionChangeDialog::open checks that flag before it shows the dialog, and accept passes the
 * chosen codes to changeDeduction.
 */
#include "asfpcinded.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/ErrorLog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace members::liquidation {

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }
const QString kTitle = QStringLiteral("Mensaje del sistema");
}  // namespace

bool changeDeduction(Connection& c, const QString& member, const QString& employer, const QString& payrollType,
                     QString* problem) {
    // Success takes exactly one changed row: an UPDATE that runs but matches no member is reported
    // as a failure too, with the same message.
    if (c.exec(s("UPDATE asmaestras SET cinstuasoc = ?, ctipoplani = ? WHERE cidasociad = ?"),
               {employer.trimmed(), payrollType.trimmed(), member.trimmed()}) &&
        c.rowsAffected() == 1)
        return true;
    errorlog::recordLast(s("asfpcinded"), c);
    *problem = s("No se pudo cambiar la institución o el tipo de deducción del asociado.") + u'\n' + sqlErrorMessage(c);
    return false;
}

asfpcinded::asfpcinded(Connection& c, QString member, bool fromLiquidation, QWidget* parent)
    : QDialog(parent), m_conn(c), m_member(std::move(member)) {
    setObjectName(s("asfpcinded"));
    setWindowTitle(s("Cambio de institución o tipo de deducción"));
    setModal(true);
    cmbinstitucion = new QComboBox(this);
    cmbinstitucion->setObjectName(s("cmbinstitucion"));
    cmbtipoplani = new QComboBox(this);
    cmbtipoplani->setObjectName(s("cmbtipoplani"));
    cmdaceptar = new QPushButton(s("Aceptar"), this);
    cmdaceptar->setObjectName(s("cmdaceptar"));
    cmdcancelar = new QPushButton(s("Cancelar"), this);
    cmdcancelar->setObjectName(s("cmdcancelar"));
    auto* form = new QFormLayout;
    auto* memberLabel = new QLabel(m_member, this);
    memberLabel->setObjectName(s("lblasociado"));
    form->addRow(s("Asociado:"), memberLabel);
    form->addRow(s("Institución:"), cmbinstitucion);
    form->addRow(s("Tipo de deducción:"), cmbtipoplani);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdaceptar);
    buttons->addWidget(cmdcancelar);
    auto* layout = new QVBoxLayout(this);
    if (fromLiquidation) layout->addWidget(new QLabel(s("El asociado conserva créditos con saldo después de su liquidación."), this));
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(cmdaceptar, &QPushButton::clicked, this, &asfpcinded::accept);
    connect(cmdcancelar, &QPushButton::clicked, this, &QDialog::reject);

    Cursor current;
    // A failed read and a member without a row end alike: the constructor returns with m_loaded
    // still false and the lists empty, and open reports it in place of showing the dialog.
    if (!m_conn.exec(s("SELECT cinstuasoc, ctipoplani FROM asmaestras WHERE cidasociad = ?"), {m_member.trimmed()}, &current) ||
        current.isEmpty()) {
        errorlog::recordLast(s("asfpcinded"), m_conn);
        return;
    }
    // The && stops at the first list that can't be read, so the second isn't queried after a
    // failure and m_loaded stays false.
    m_loaded = fill(cmbinstitucion, s("SELECT cinstasoc, cnombinsti FROM asinttrab ORDER BY cnombinsti"),
                    current.value(0, 0).toString().trimmed()) &&
               fill(cmbtipoplani, s("SELECT ctipoplani, cnombtipop FROM astipoplan ORDER BY cnombtipop"),
                    current.value(0, 1).toString().trimmed());
}

bool asfpcinded::fill(QComboBox* box, const QString& sql, const QString& current) {
    Cursor rows;
    if (!m_conn.exec(sql, {}, &rows)) {
        errorlog::recordLast(s("asfpcinded"), m_conn);
        return false;
    }
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString code = rows.value(i, 0).toString().trimmed();
        // The name is what the user sees; the trimmed code travels as the item's data, which
        // accept reads back with currentData.
        box->addItem(rows.value(i, 1).toString().trimmed(), code);
        // The box starts empty, so item i is row i. When no row has the member's code, the box
        // stays on the first item, which Qt selects when it is added to an empty box.
        if (code == current) box->setCurrentIndex(i);
    }
    return true;
}

void asfpcinded::accept() {
    QString problem;
    if (!changeDeduction(m_conn, m_member, cmbinstitucion->currentData().toString(), cmbtipoplani->currentData().toString(),
                         &problem)) {
        // A failed write leaves the dialog open with the choices as they were, so the user can try
        // again or cancel. QDialog::accept, which closes it, is reached only after a successful
        // write.
        Dialogs::current().message(problem, kTitle, Dialogs::Icon::Stop);
        return;
    }
    QDialog::accept();
}

void DeductionChangeDialog::open(const QString& member, bool fromLiquidation) {
    asfpcinded screen(m_conn, member, fromLiquidation, m_parent);
    if (!screen.loaded()) {
        Dialogs::current().message(s("No se pudieron leer las instituciones o los tipos de deducción."), kTitle,
                                   Dialogs::Icon::Stop);
        return;
    }
    screen.exec();
}

}  // namespace members::liquidation
