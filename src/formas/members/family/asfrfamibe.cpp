/*
 * Runs the family listing screen for the member held in the public variable vpbc_codiaso and, for
 * client 0285, adds a special report written to a workbook. The constructor hands the listing's
 * description to ColumnChoiceScreen and builds the extra controls hidden. load() then decides
 * whether they are offered and fills the list of types. On printing, print() chooses between the
 * inherited listing and runSpecialReport(), which reads, checks and writes in that order. m_member
 * and m_special carry the state between these steps.
 */
#include "asfrfamibe.h"

#include "FamilyListing.h"
#include "SpecialBeneficiaries.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/forms/PublicVariables.h"
#include "clases/search/CommandGroup.h"
#include "schema/ServerCatalog.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/FileCheck.h"
#include "services/GlobalState.h"
#include "services/MemberParameters.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");

// A blank setting falls back to "Asociado", so the captions that end in this word are never left
// incomplete.
QString memberWord() {
    QString w = globals().vpbc_asociado.trimmed();
    return w.isEmpty() ? QStringLiteral("Asociado") : w;
}

QSpinBox* ageBox(QWidget* parent, const char* name, int at) {
    auto* b = new QSpinBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setRange(0, 13);
    b->setValue(at);
    return b;
}
}  // namespace

const QString asfrfamibe::kNoMember =
    QString::fromUtf8("El reporte de familiares y beneficiarios se emite para un asociado: ábralo desde la consulta de asociados.");

// The member's code is read twice because the base class is constructed before m_member and cannot
// use it. The listing's working date is fixed here, while the special report takes the date when
// it is printed.
asfrfamibe::asfrfamibe(QWidget* parent)
    : ColumnChoiceScreen(familylisting::spec(PublicVariables::value(QStringLiteral("vpbc_codiaso")).toString().trimmed(),
                                             memberWord(), globals().vpbdfechahoy),
                         parent),
      m_member(PublicVariables::value(QStringLiteral("vpbc_codiaso")).toString().trimmed()),
      chkExcel(new checkboxqx(s("Reporte especial en Excel"), this)), lblTipo(new QLabel(s("Tipo de familiar:"), this)),
      cmbtipofamiliar(new cmbingrsql(this)), lblDe(new QLabel(s("De:"), this)), spnedad1(ageBox(this, "spnedad1", 0)),
      lblA(new QLabel(s("años a:"), this)), spnedad2(ageBox(this, "spnedad2", 13)), lblAnos(new QLabel(s("años "), this)) {
    chkExcel->setObjectName(QStringLiteral("chkExcel"));
    chkExcel->setToolTip(s("Emite el reporte especial"));
    cmbtipofamiliar->setObjectName(QStringLiteral("cmbtipofamiliar"));
    cmbtipofamiliar->setMinimumWidth(180);
    auto* row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkExcel, lblTipo, cmbtipofamiliar, lblDe, spnedad1, lblA, spnedad2, lblAnos})
        row->addWidget(w);
    row->addStretch(1);
    // Index 2 places the row after the first two items of the base screen's layout.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->insertLayout(2, row);
    // The box stays hidden until load() has recognised the client and read the types.
    chkExcel->hide();
    // Called directly because the box has not been toggled yet; without it the type and age
    // controls would be visible at opening.
    showSpecialControls();
    connect(chkExcel, &checkboxqx::toggled, this, [this] { showSpecialControls(); });
    // Both buttons of the container untick the special report.
    if (auto* marks = findChild<CommandGroup*>(QStringLiteral("cmgmarca")))
        connect(marks, &CommandGroup::pressed, this, [this] { chkExcel->setChecked(false); });
    printButton()->setRightLevel(rights::kPrint);
    printButton()->setOptionCode(QStringLiteral("0309003"));
}

// Refuses to open without a member, since the listing's condition is bound to one. For other
// clients it returns before the types are read, so the special report's procedure is not called
// for them.
bool asfrfamibe::load() {
    if (m_member.isEmpty()) {
        Dialogs::current().message(kNoMember, kSystem, Dialogs::Icon::Information);
        return false;
    }
    m_special = fnc_eselcliente(QStringLiteral("0285"));
    if (!m_special) return true;
    Cursor types;
    if (!ServerCatalog::instance().call(db(), QStringLiteral("USP_SEL_TiposBeneficiarios"), {}, &types)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(s("No se pudieron obtener los beneficiarios"), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    cmbtipofamiliar->clearItems();
    // The first column of the result is the text shown and the second the value bound to it, which
    // runSpecialReport later passes to the procedure.
    for (int r = 0; r < types.rowCount(); ++r)
        cmbtipofamiliar->addBoundItem(types.value(r, 0).toString().trimmed(), types.value(r, 1));
    if (cmbtipofamiliar->count() > 0) cmbtipofamiliar->setCurrentIndex(0);
    chkExcel->show();
    return true;
}

void asfrfamibe::showSpecialControls() {
    const bool on = chkExcel->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblTipo, cmbtipofamiliar, lblDe, spnedad1, lblA, spnedad2, lblAnos})
        w->setVisible(on);
}

// Tests both the client and the tick, so the special report needs m_special as set by load() and
// not just the state of the box.
bool asfrfamibe::print() {
    if (m_special && chkExcel->isChecked()) return runSpecialReport();
    return ColumnChoiceScreen::print();
}

// The checks come before the workbook is opened: a failed read, an empty result, unreadable
// parameters or a positive file check return false with a message and nothing written.
bool asfrfamibe::runSpecialReport() {
    specialbeneficiaries::Choice choice;
    choice.member = m_member;
    // With no type selected an empty text is passed on.
    choice.type = cmbtipofamiliar->currentIndex() >= 0 ? cmbtipofamiliar->value().toString().trimmed() : QString();
    choice.lowest = spnedad1->value();
    // The two ages are not compared with each other. If the first is above the second, no age fits
    // and the run ends with the message for no data.
    choice.highest = spnedad2->value();
    choice.today = globals().vpbdfechahoy;
    Cursor rows;
    if (!specialbeneficiaries::rows(db(), choice, &rows)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(s("No se pudieron obtener los beneficiarios."), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (rows.isEmpty()) {
        Dialogs::current().message(s("No existen datos para emitir el reporte."), kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    GeneralParameters general;
    // Only a failed read stops here; any other result goes on with the folder as general holds it.
    if (readGeneralParameters(general, &db()) == ParameterRow::Failed) {
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    const QString path = specialbeneficiaries::workbookPath(general.crutaimpre);
    QString why;
    // On true, why holds the text to show, and the run ends before a file is written.
    if (fnc_existearchivo(path, QStringLiteral("S"), why)) {
        Dialogs::current().message(why, kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    // The button anchors both the first notice and the progress texts that writeWorkbook sends
    // after each beneficiary.
    QWidget* anchor = printButton();
    TransientNotice::show(anchor, s("Exportando el reporte especial a Excel.\nUn momento por favor..."));
    const bool written = specialbeneficiaries::writeWorkbook(
        path, globals().vpbc_nomempresa, rows, [anchor](const QString& t) { TransientNotice::show(anchor, t); }, &why);
    if (!written) {
        // why now carries the writer's reason, which is added below the general text.
        Dialogs::current().message(s("No se puede crear la hoja de excel, por favor verifique\n") + why, QString());
        return false;
    }
    QString shown = path;
    // Removes the five characters of ".xlsx", so the message ends in "Reporte_especial". A change
    // of extension in workbookPath has to be followed here.
    shown.chop(5);
    Dialogs::current().message(s("El archivo fue guardado en ") + shown + s(" exitosamente."), s(" Mensaje del sistema"),
                               Dialogs::Icon::Information);
    return true;
}
