#include "crfpfuerec.h"

#include "CreditCatalogue.h"
#include "frmAsigmon.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/credit/CreditCatalogues.h"
#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Runners.h"

#include <QPushButton>

namespace {

const QString kTable = QStringLiteral("crfuenrecu");
const QString kConsulta = QStringLiteral("cmdconsulta");
const QString kActualiza = QStringLiteral("cmdactualiza");
const QString kGeneration = QStringLiteral("chkcvalgensol");
const QString kApproval = QStringLiteral("chkcvalaprsol");

QString two(int month) { return QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')); }

CatalogueSpec sourceSpec() {
    using namespace credit;
    CatalogueSpec s = catalogueSpec(QStringLiteral("crfpfuerec"), kTable, QStringLiteral("ccodifuent"), 3,
                                    QStringLiteral("Código de la fuente de recursos"), &schema::credit::fundSourceColumns());
    s.fields = {
        {QStringLiteral("txtccodifuent"), QStringLiteral("Código de la fuente de recurso"), FieldKind::Text, 3, {},
         s.keyColumn},
        {QStringLiteral("txtcdetafuent"), QStringLiteral("Descripción de la fuente de recurso"), FieldKind::Text, 30, {},
         QStringLiteral("cdetafuent")},
        createdField(),
        modifiedField(),
    };
    s.columns = schema::columnNames(schema::credit::fundSourceColumns());
    s.updateColumns = {QStringLiteral("cdetafuent"), QStringLiteral("cdondevali"), QStringLiteral("dfechamodi")};
    for (int m = 1; m <= 12; ++m) s.updateColumns << QStringLiteral("nmontome") + two(m);
    s.updateColumns << QStringLiteral("cvalgensol") << QStringLiteral("cvalaprsol");
    stampDates(s);
    s.lockedFields << kConsulta << kActualiza;
    s.newValues = {{QStringLiteral("cvalgensol"), Value(QStringLiteral("N"))},
                   {QStringLiteral("cvalaprsol"), Value(QStringLiteral("S"))}};
    // The sub-form refuses to open for a code of zeros, but the code can still be
    // changed afterwards.
    s.emptyCode = {QStringLiteral("Debe ingresar el código primero"), kSystemTitle, Dialogs::Icon::Stop};
    s.dependants = {{QStringLiteral("crrecuxlin"), s.keyColumn}, {QStringLiteral("crcodlinea"), s.keyColumn}};
    s.refusal = {kCannotDelete, kSystemTitle, Dialogs::Icon::Exclamation};
    s.refuseOnFailedRead = true;
    s.search = codeSearch(s, QStringLiteral("cdetafuent"), QStringLiteral("Código de Fuente de Recursos,Descripción"),
                          QStringLiteral("195,300"), QStringLiteral("Buscar Fuente de Recursos"));
    s.groupPrint = true;
    return s;
}

}  // namespace

crfpfuerec::crfpfuerec(QWidget* parent) : CatalogueScreen(sourceSpec(), parent) {
    setWindowTitle(QStringLiteral("Fuentes de Recursos"));
    Field consulta{kConsulta, QStringLiteral("Consulta"), FieldKind::Button};
    Field actualiza{kActualiza, QStringLiteral("Actualización"), FieldKind::Button};
    actualiza.sameRow = true;
    FieldPanel* budget =
        addPanel({{QStringLiteral("lblpresupuesto"), QStringLiteral("Presupuesto por mes"), FieldKind::Caption},
                  consulta, actualiza},
                 QStringLiteral("shapresupuesto"), 2);
    Field approval{kApproval, QStringLiteral("Aprobación de Solicitudes"), FieldKind::Check, 0, {},
                   QStringLiteral("cvalaprsol")};
    approval.sameRow = true;
    addPanel({{QStringLiteral("lblproceso"), QStringLiteral("Proceso donde se valida"), FieldKind::Caption},
              {kGeneration, QStringLiteral("Generación de Solicitudes"), FieldKind::Check, 0, {},
               QStringLiteral("cvalgensol")},
              approval},
             QStringLiteral("shaproceso"), 2);
    connect(budget->get<QPushButton>(kConsulta), &QPushButton::clicked, this, [this] { openConsulta(); });
    connect(budget->get<QPushButton>(kActualiza), &QPushButton::clicked, this, [this] { openActualizacion(); });
    // One validation process or the other.
    for (auto [mine, other] : {std::pair{kGeneration, kApproval}, std::pair{kApproval, kGeneration}}) {
        auto* box = control<checkboxqx>(mine);
        auto* otherBox = control<checkboxqx>(other);
        connect(box, &checkboxqx::userChanged, this, [box, otherBox] {
            if (box->isChecked()) otherBox->setChecked(false);
        });
    }

    m_group = new FormGroup(this);
    m_months = new frmAsigmon;
    m_group->addMember(m_months);
    connect(m_months, &frmAsigmon::acceptPressed, this, [this] { acceptMonths(); });
}

QDate crfpfuerec::today() const {
    const QDate d = globals().vpbdfechahoy;
    return d.isValid() ? d : QDate::currentDate();
}

void crfpfuerec::setSubFormButtons(bool browsing) {
    form().setFieldEnabled(kConsulta, browsing);
    form().setFieldEnabled(kActualiza, !browsing);
}

void crfpfuerec::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    m_months->showMonths(grp()->row());
    setSubFormButtons(true);
}

void crfpfuerec::met_desactvobjs() {
    CatalogueScreen::met_desactvobjs();
    for (int m = 1; m <= 12; ++m) m_months->assignedBox(m)->setEnabled(false);
    setSubFormButtons(true);
}

void crfpfuerec::met_actuobjsinc() {
    CatalogueScreen::met_actuobjsinc();
    m_months->zeroAll();
    m_accepted = false;
    m_forNew = true;
    setSubFormButtons(false);
}

void crfpfuerec::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    m_accepted = false;
    m_forNew = false;
    setSubFormButtons(false);
}

void crfpfuerec::openConsulta() {
    m_months->prepare(frmAsigmon::Use::Consulta);
    m_group->showMember(m_months);
}

void crfpfuerec::openActualizacion() {
    const QString c = code();
    if (c.isEmpty() || c == QLatin1String("000")) {
        Dialogs::current().message(QStringLiteral("Debe ingresar el código primero"), credit::kSystemTitle,
                                   Dialogs::Icon::Stop);
        return;
    }
    m_months->prepare(frmAsigmon::Use::Actualizacion);
    m_group->showMember(m_months);
}

// "<code>: <the twelve assigned amounts>", of the stored row or of the sub-form.
QString crfpfuerec::amountsText(const Cursor* stored) const {
    QStringList amounts;
    for (int m = 1; m <= 12; ++m)
        amounts << (stored ? stored->value(QStringLiteral("nmontome") + two(m)).toDecimal() : m_months->assigned(m))
                       .toString(2);
    return code() + QStringLiteral(": ") + amounts.join(QStringLiteral(", "));
}

// The accept button: the audit line of the amounts (the stored ones as old values, those
// typed as new ones), then the acceptance of a new source, or of a modified one whose
// row can still be read.
void crfpfuerec::acceptMonths() {
    GlobalState& g = globalsForUpdate();
    const Cursor& shown = grp()->row();
    g.vpbcvaloan = m_forNew || shown.eof() ? code() : amountsText(&shown);
    g.vpbcvaloac = amountsText(nullptr);
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kProcessRun, g.vpbcnomfor);
    if (m_forNew) {
        m_accepted = true;
    } else {
        Cursor again;
        const int r = sqlqry(QStringLiteral("SELECT ccodifuent FROM crfuenrecu WHERE ccodifuent = ?"), {code()}, &again);
        m_accepted = r == 1 && !again.isEmpty();
        if (!m_accepted)
            Dialogs::current().message(QStringLiteral("Error en la consulta SQL"), credit::kSystemTitle, Dialogs::Icon::Stop);
    }
    m_months->hide();
}

bool crfpfuerec::firstSaveChecks() {
    Dialogs& d = Dialogs::current();
    if (!m_accepted) {
        d.message(QStringLiteral("Debe actualizar primero los montos"), credit::kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }
    if (!control<checkboxqx>(kGeneration)->isChecked() && !control<checkboxqx>(kApproval)->isChecked()) {
        d.message(QStringLiteral("La fuente de recursos debe de validarse en alguno de los dos procesos"),
                  credit::kSystemTitle, Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

Value crfpfuerec::columnValue(const QString& column) const {
    const QTime now = QTime::fromString(hora().trimmed(), QStringLiteral("HH:mm:ss"));
    if (column == QLatin1String("cdondevali")) return Value(QStringLiteral("A"));
    if (column == QLatin1String("dfechacrea")) {
        const QDate created = form().value(column).toDate();
        return Value(QDateTime(created.isValid() ? created : today(), now));
    }
    if (column == QLatin1String("dfechamodi")) return Value(QDateTime(today(), now));
    if (column.startsWith(QLatin1String("nmontome"))) return Value(m_months->assigned(column.right(2).toInt()));
    if (column.startsWith(QLatin1String("nsaldome"))) return Value(Decimal());
    return CatalogueScreen::columnValue(column);
}
