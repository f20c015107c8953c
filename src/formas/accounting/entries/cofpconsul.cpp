/*
 * Builds the member inquiry screen and runs it from member to query to printout. Leaving the id
 * box or picking in the search fills the name boxes; the run button then reads the chosen kind of
 * movement into one of two session cursors and derives from it a separate display list for the
 * grid. m_listedKind ties the steps together: a query that finds rows sets it, resetScreen puts it
 * back to 0, and printing relies on it instead of on the option now chosen. load must declare the
 * public variables before a query or a printout sets them.
 */
#include "cofpconsul.h"

#include "MemberMovements.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/grid/CursorGrid.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The trailing blanks belong to the code; the same text goes to the run button, the print button
// and the rights check of the search, so a change here moves all three together.
const QString cofpconsul::kOptionCode = QStringLiteral("0010111    ");
// Three separate session cursors: the grid is bound to this one, while printing takes one of the
// two results below. The names look alike, so use the constants.
const QString cofpconsul::kDisplayList = QStringLiteral("cur_historico0190");
const QString cofpconsul::kHistoryResult = QStringLiteral("Cur_Historic0190");
const QString cofpconsul::kOtherResult = QStringLiteral("Cur_Aplicado0190");

namespace {

const QString kName = QStringLiteral("vpbc_nombre");
const QString kHistoryPrinted = QStringLiteral("vpbn_fecha");
const QString kLayout = QStringLiteral("coreconsul");
constexpr int kIdLength = 20;
constexpr int kNamePartLength = 20;

// Measures a run of capital N in the box's own font and adds 14 pixels. It sets what is visible,
// not what fits: txtasociado is 14 characters wide but accepts 20.
int boxWidth(const QWidget* box, int chars) {
    return box->fontMetrics().horizontalAdvance(QString(chars, u'N')) + 14;
}

}  // namespace

cofpconsul::cofpconsul(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofpconsul"));
    buildControls();
}

// Creates the controls, lays them out and connects them last, so that the handlers find every
// control they use already in place.
void cofpconsul::buildControls() {
    lbtasociado1 = new lbtasociado(this);
    lbtasociado1->setObjectName(QStringLiteral("lbtasociado1"));
    lbtasociado1->setNumtitulo(4);
    txtasociado = new txttexcarc(this);
    txtasociado->setObjectName(QStringLiteral("txtasociado"));
    txtasociado->setMaxLength(kIdLength);
    txtasociado->setFixedWidth(boxWidth(txtasociado, 14));
    lbtasociado1->setBuddy(txtasociado);
    cmdbuscar = new QPushButton(QStringLiteral("Buscar"), this);
    cmdbuscar->setObjectName(QStringLiteral("cmdbuscar"));
    cmdbuscar->setAutoDefault(false);
    botoninfoaso1 = new botoninfoaso(this);
    botoninfoaso1->setObjectName(QStringLiteral("botoninfoaso1"));
    botoninfoaso1->setPrp_nombobj(txtasociado);

    // Makes a display box for one part of the name: read-only and out of the tab order, since
    // validMember fills it. The tip goes through fromUtf8, so accented text would survive.
    auto namePart = [this](const char* name, const char* tip) {
        auto* box = new txttexcarc(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(kNamePartLength);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setToolTip(QString::fromUtf8(tip));
        box->setFixedWidth(boxWidth(box, 16));
        return box;
    };
    txtapellido1 = namePart("txtapellido1", "Primer Apellido del Asociado");
    txtapellido2 = namePart("txtapellido2", "Segundo Apellido del Asociado");
    txtnombreaso = namePart("txtnombreaso", "Nombre del Asociado");

    lbtmovimiento = new lbtetiquet(QStringLiteral("Tipo Movimiento :"), this);
    lbtmovimiento->setObjectName(QStringLiteral("lbtmovimiento"));
    opgmovimiento = new optiongroupqx(this, Qt::Horizontal);
    opgmovimiento->setObjectName(QStringLiteral("opgmovimiento"));
    opgmovimiento->addOption(QStringLiteral("Histórico"));
    opgmovimiento->addOption(QStringLiteral("Del Mes"));
    opgmovimiento->addOption(QStringLiteral("Tránsito"));

    lbtfechaini = new lbtetiquet(QStringLiteral("Fecha Inicial :"), this);
    lbtfechaini->setObjectName(QStringLiteral("lbtfechaini"));
    txtfechaini = new txtfechas(this);
    txtfechaini->setObjectName(QStringLiteral("txtfechaini"));
    lbtfechafin = new lbtetiquet(QStringLiteral("Fecha Final :"), this);
    lbtfechafin->setObjectName(QStringLiteral("lbtfechafin"));
    txtfechafin = new txtfechas(this);
    txtfechafin->setObjectName(QStringLiteral("txtfechafin"));
    for (txtfechas* box : {txtfechaini, txtfechafin}) box->setFixedWidth(boxWidth(box, 9));
    lbtfechaini->setBuddy(txtfechaini);
    lbtfechafin->setBuddy(txtfechafin);

    botonprocesa1 = new botonprocesa(this);
    botonprocesa1->setObjectName(QStringLiteral("botonprocesa1"));
    botonprocesa1->setText(QStringLiteral("Consultar"));
    botonprocesa1->setOptionCode(kOptionCode);

    grdhistorico = new CursorGrid(this);
    grdhistorico->setObjectName(QStringLiteral("grdhistorico"));
    grdhistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdhistorico->setAlternatingRowColors(true);
    // The grid keeps the address of the session cursor. For that reason the list is refilled in
    // place and followed by refresh(), not replaced by another cursor.
    grdhistorico->setSource(&session().cursor(kDisplayList));
    // Three parallel lists of eight: fields, headings and widths. A column added to one has to be
    // added at the same place in the other two.
    grdhistorico->setColumns({QStringLiteral("cnumasient"), QStringLiteral("ccuentacon"), QStringLiteral("ctipomovim"),
                              QStringLiteral("nmontomovi"), QStringLiteral("dfechaasie"), QStringLiteral("cdocurefer"),
                              QStringLiteral("cdesasien"), QStringLiteral("cdetalleli")},
                             {QStringLiteral("Asiento"), QStringLiteral("Cta. Contable"), QStringLiteral("Mov."),
                              QStringLiteral("Monto"), QStringLiteral("Fecha"), QStringLiteral("Referencia"),
                              QStringLiteral("Tipo"), QStringLiteral("Detalle")},
                             {90, 150, 40, 120, 80, 90, 160, 300});
    grdhistorico->rows()->setKind(QStringLiteral("nmontomovi"), CursorTableModel::Kind::Amount);
    grdhistorico->rows()->setKind(QStringLiteral("dfechaasie"), CursorTableModel::Kind::Date);

    botonimpresora1 = new botonimpresora(this);
    botonimpresora1->setObjectName(QStringLiteral("botonimpresora1"));
    botonimpresora1->setRightLevel(rights::kPrint);
    botonimpresora1->setOptionCode(kOptionCode);
    cmdsalirforma1 = new cmdsalirforma(this);
    cmdsalirforma1->setObjectName(QStringLiteral("cmdsalirforma1"));

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(8);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    auto* member = new QHBoxLayout;
    member->addWidget(txtasociado);
    member->addWidget(cmdbuscar);
    member->addWidget(botoninfoaso1);
    member->addWidget(txtapellido1);
    member->addWidget(txtapellido2);
    member->addWidget(txtnombreaso);
    member->addStretch(1);
    fields->addWidget(lbtasociado1, 0, 0, right);
    fields->addLayout(member, 0, 1);
    auto* kind = new QHBoxLayout;
    kind->addWidget(opgmovimiento);
    kind->addSpacing(16);
    kind->addWidget(lbtfechaini);
    kind->addWidget(txtfechaini);
    kind->addWidget(lbtfechafin);
    kind->addWidget(txtfechafin);
    kind->addStretch(1);
    kind->addWidget(botonprocesa1);
    fields->addWidget(lbtmovimiento, 1, 0, right);
    fields->addLayout(kind, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(botonimpresora1);
    buttons->addWidget(cmdsalirforma1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addLayout(fields);
    layout->addWidget(grdhistorico, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    // The box's leaving step; it covers a typed id, while the search button below goes to
    // searchMember, which ends in the same check.
    txtasociado->setValid([this] { return validMember(); });
    connect(cmdbuscar, &QPushButton::clicked, this, [this] { searchMember(); });
    connect(opgmovimiento, &optiongroupqx::userChanged, this, [this] { kindChanged(); });
    connect(botonprocesa1, &botonprocesa::allowedClick, this, [this] { runQuery(); });
    connect(botonimpresora1, &botonimpresora::allowedClick, this, [this] { printMovements(); });
}

// Declares the two variables that the report receives; runQuery sets the name and printMovements
// the history flag.
bool cofpconsul::load() {
    declarePublic(kName, QString());
    declarePublic(kHistoryPrinted, 0);
    return true;
}

// Gives the display list its columns before the grid is first drawn, then chooses the month's
// movements, a kind without a period, which agrees with the hidden dates of resetScreen.
bool cofpconsul::init() {
    session().cursor(kDisplayList).reset(MemberMovements::displayColumns());
    grdhistorico->refresh();
    opgmovimiento->setValue(MemberMovements::Month);
    resetScreen();
    return true;
}

// ---------------------------------------------------------------------------- states

void cofpconsul::resetScreen() {
    // Kind 0 together with two empty results means there is nothing to print. The id and the name
    // boxes are left as they are, so after a query without rows the user can correct the id
    // instead of typing it again.
    m_listedKind = 0;
    session().cursor(kHistoryResult).clear();
    session().cursor(kOtherResult).clear();
    botonimpresora1->setEnabled(false);
    txtasociado->setEnabled(true);
    setFocusTo(txtasociado);
    showPeriod(false);
}

// Runs on a change by the user. Just the history takes a period, so that choice shows the dates
// and moves the focus to the first of them.
void cofpconsul::kindChanged() {
    const bool history = opgmovimiento->value() == MemberMovements::History;
    showPeriod(history);
    if (history) setFocusTo(txtfechaini);
}

void cofpconsul::showPeriod(bool shown) {
    // The element type is spelled out because labels and date boxes are different classes, from
    // which the compiler could not deduce a common list type.
    for (QWidget* w : std::initializer_list<QWidget*>{lbtfechaini, txtfechaini, lbtfechafin, txtfechafin}) {
        w->setVisible(shown);
        w->setEnabled(shown);
    }
}

// ---------------------------------------------------------------------------- member

void cofpconsul::clearName() {
    for (txttexcarc* box : {txtapellido1, txtapellido2, txtnombreaso}) box->clear();
}

// Joins the parts that are not blank with one space, so a missing second surname leaves no double
// gap: "PEREZ", "" and "ANA" give "PEREZ ANA".
QString cofpconsul::memberName() const {
    QStringList parts;
    for (const txttexcarc* box : {txtapellido1, txtapellido2, txtnombreaso}) {
        const QString part = box->text().trimmed();
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(u' ');
}

// A blank id passes, so the user can leave the box without choosing a member. For an id not found,
// the result is that of the search started at the end: true when a member picked there passes this
// same check.
bool cofpconsul::validMember() {
    const QString id = txtasociado->value().trimmed();
    if (id.isEmpty()) return true;
    Connection* c = dbOrNull();
    Cursor member;
    // A return other than 1 is handled as a failed read. An unknown id is a different case: the
    // read succeeds and the cursor is empty.
    if (!c || MemberMovements::readMember(*c, id, &member) != 1) {
        prc_menerrorsql();
        return false;
    }
    if (!member.isEmpty()) {
        const QString name = member.value(QStringLiteral("cnombreaso")).toString();
        // Puts back the id as the table holds it, without outer blanks, so the query works with
        // the stored form.
        txtasociado->setValue(member.value(QStringLiteral("cidasociad")).toString().trimmed());
        txtapellido1->setValue(MemberMovements::namePart(name, 1));
        txtapellido2->setValue(MemberMovements::namePart(name, 2));
        txtnombreaso->setValue(MemberMovements::namePart(name, 3));
        return true;
    }
    // The word for member is given its blanks here whether or not the setting has them.
    Dialogs::current().message(QStringLiteral("La Identificación del ") + globals().vpbc_asociado.trimmed()
                                   + QStringLiteral(" no es Correcta"),
                               QStringLiteral("Validando..."), Dialogs::Icon::Information);
    txtasociado->setValue(QString());
    clearName();
    setFocusTo(txtasociado);
    return searchMember();
}

// Checks the right first; the lambda is the refusal path, which writes the audit line and tells
// the user. After a pick it calls validMember, which may in turn come back here if the id is no
// longer found.
bool cofpconsul::searchMember() {
    const GlobalState& g = globals();
    if (!mayUseOption(Dialogs::current(), g.vpbc_codusuario, kOptionCode, rights::kSearch, [&] {
            logRightDenied(g.vpbcnomfor, rights::kSearch);
            Dialogs::current().message(QStringLiteral("No posee derecho de buscar asociados para la auditoría"),
                                       QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        }))
        return false;
    // The alias keeps the name cnombrecom on the trimmed expression. cidasociad is named as the
    // key column, and its value is what pick returns.
    const BusquedaSpec spec{QStringLiteral("asmaestras"), QStringLiteral("cidasociad, TRIM(cnombrecom) AS cnombrecom"),
                            QStringLiteral("Código del Asociado,Nombre del Asociado"),
                            QStringLiteral("150,345"), 2, QStringLiteral("cidasociad"),
                            QStringLiteral("Búsqueda de asociado")};
    // An empty optional means that nothing was picked; the id box then stays as it was.
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    if (!key) return false;
    txtasociado->setValue(key->toString().trimmed());
    return validMember();
}

// ---------------------------------------------------------------------------- query

bool cofpconsul::runQuery() {
    // The name is fixed at query time, not at print time, so changing the member box afterwards
    // does not put another name on the printout of these lines.
    PublicVariables::set(kName, memberName());
    Cursor& list = session().cursor(kDisplayList);
    // Emptied before the query, so a failed or empty one does not leave the previous lines in the
    // grid.
    list.clear();
    grdhistorico->refresh();

    // The option number is cast straight to the enumeration, so the order in which buildControls
    // adds the options must agree with the values of MemberMovements::Kind.
    const auto kind = MemberMovements::Kind(opgmovimiento->value());
    const QString id = txtasociado->value().trimmed();
    Cursor& result = session().cursor(kind == MemberMovements::History ? kHistoryResult : kOtherResult);
    Connection* c = dbOrNull();
    // Stays -1 when there is no connection or the id is blank; fun_exitosql then judges a query
    // that did not run.
    int ran = -1;
    if (c && !id.isEmpty())
        ran = MemberMovements::query(*c, kind, id, txtfechaini->date(), txtfechafin->date(), &result);
    if (fun_exitosql(ran, result) == 1) {
        // The result of the other name belongs to an earlier query: it is not printed.
        session().cursor(kind == MemberMovements::History ? kOtherResult : kHistoryResult).clear();
        MemberMovements::fillDisplayList(result, &list);
        grdhistorico->refresh();
        botonimpresora1->setEnabled(true);
        // Set after the rows are in place; from here on printMovements takes its cursor from this
        // kind, even if the user chooses another option.
        m_listedKind = kind;
        return true;
    }
    resetScreen();
    Dialogs::current().message(QStringLiteral("No se seleccionaron datos para la consulta"), QStringLiteral("Mensaje"),
                               Dialogs::Icon::Information);
    return false;
}

// ---------------------------------------------------------------------------- print

bool cofpconsul::printMovements() {
    const bool history = m_listedKind == MemberMovements::History;
    PublicVariables::set(kHistoryPrinted, history ? 1 : 0);
    const QString name = history ? kHistoryResult : kOtherResult;
    Cursor& result = session().cursor(name);
    // Orders the result by entry type for the report. The grid shows the separate display list, so
    // its order does not change.
    if (m_listedKind != 0) result.sort({QStringLiteral("ctipasient")});
    session().setCurrent(name);
    if (m_listedKind == 0 || result.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Los datos son invalidos para generar el reporte"),
                                   QStringLiteral("Error al generar reporte"), Dialogs::Icon::Information);
        return false;
    }
    // The values travel with the call as well as in the public variables; both take the history
    // flag from the same local value.
    const ReportVariables variables{{kName, PublicVariables::value(kName).toString()},
                                    {kHistoryPrinted, history ? 1 : 0}};
    return param_impresion::open(kLayout, QStringLiteral("cofpconsul"), QStringLiteral("S"), result, variables, this);
}
