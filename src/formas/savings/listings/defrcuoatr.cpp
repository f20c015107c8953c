/*
 * Gathers a member, a product, a kind of update date, a number of days and an order into one
 * request and prints the overdue quotas through runPrint. Leaving the identification box runs
 * lookUpMember, which shows the member's name or, for an unknown one, opens searchMember; a choice
 * there comes back through lookUpMember. The all/one member group decides which member controls
 * are visible and whether print reads the box. Signals and an event filter on the days box lead
 * the focus from the member to the order.
 */
#include "defrcuoatr.h"

#include "DueReports.h"
#include "ProductChoice.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using duereports::UpdateDate;

namespace {
const QString kScreen = QStringLiteral("defrcuoatr");
QString s(const char* t) { return QString::fromUtf8(t); }

// Values count from 1 in the order of the captions, and `at` is the one selected at the start: the
// member group starts at 2, "Solo uno". The value is set after the options have been added.
optiongroupqx* options(QWidget* p, const char* name, Qt::Orientation o, std::initializer_list<const char*> captions, int at) {
    auto* g = new optiongroupqx(p, o);
    g->setObjectName(QString::fromLatin1(name));
    for (const char* c : captions) g->addOption(s(c));
    g->setValue(at);
    return g;
}
}  // namespace

defrcuoatr::defrcuoatr(QWidget* parent)
    : DueReportScreen(kScreen, s("Reporte de Cuotas Atrasadas"), parent),
      m_members(options(this, "opgasociado", Qt::Horizontal, {"Todos", "Solo uno"}, 2)), m_id(new txttexcarc(this)),
      m_search(new QPushButton(s("..."), this)), m_info(new botoninfoaso(this)), m_name(new QLineEdit(this)),
      m_nameCaption(new lbtetiquet(s("Nombre:"), this)), m_memberWord(new lbtasociado(this)),
      m_products(new ProductChoice(this, s("Todos los Productos"), s("Solo un Producto"))),
      m_date(options(this, "opgfechas", Qt::Vertical, {"Fecha Ult. Actu. Manual", "Fecha Ult. Actu. Planilla"}, 2)),
      m_days(new QSpinBox(this)),
      m_order(options(this, "opgorden", Qt::Vertical, {"Cód. Deducción", "Nombre Asociado", "Días Atrasados"}, 1)) {
    m_id->setObjectName(QStringLiteral("txtcidasociad"));
    m_id->setMaxLength(20);
    m_search->setObjectName(QStringLiteral("cmdbusqueda"));
    m_search->setMaximumWidth(32);
    m_info->setObjectName(QStringLiteral("botoninfoaso"));
    m_info->setPrp_nombobj(m_id);
    m_name->setObjectName(QStringLiteral("txtnombre"));
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    m_name->setMinimumWidth(260);
    // Hidden until a lookup finds a member; chooseMembers and lookUpMember keep the rule that an
    // empty name box is not shown.
    m_name->hide();
    m_days->setObjectName(QStringLiteral("txtmontost"));
    m_days->setRange(0, 999);
    // Without this the screen's eventFilter would not see the days box lose the focus, and the
    // step to the order would not happen.
    m_days->installEventFilter(this);
    m_products->list()->setMinimumWidth(280);
    // Kept in no field because chooseMembers leaves it visible, unlike m_memberWord; the screen is
    // its parent and deletes it.
    auto* secondWord = new lbtasociado(this);
    secondWord->setObjectName(QStringLiteral("lbtasociado2"));

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(secondWord, row, 0);
    grid->addWidget(m_members, row++, 1);
    auto* member = new QHBoxLayout;
    member->addWidget(m_id);
    member->addWidget(m_search);
    member->addWidget(m_info);
    member->addStretch(1);
    grid->addWidget(m_memberWord, row, 0);
    grid->addLayout(member, row++, 1);
    grid->addWidget(m_nameCaption, row, 0);
    grid->addWidget(m_name, row++, 1);
    grid->addWidget(m_products->group(), row++, 0, 1, 2);
    grid->addWidget(new lbtetiquet(s("Cód. Producto:"), this), row, 0);
    grid->addWidget(m_products->list(), row++, 1);
    grid->addWidget(m_date, row++, 0, 1, 2);
    grid->addWidget(new lbtetiquet(s("Cantidad días de atraso:"), this), row, 0);
    grid->addWidget(m_days, row++, 1, Qt::AlignLeft);
    grid->addWidget(new lbtetiquet(s("Ordenar por:"), this), row, 0);
    grid->addWidget(m_order, row++, 1);
    layOut(grid);
    askPrintRight(QStringLiteral("0403004"));

    connect(m_members, &optiongroupqx::userChanged, this, &defrcuoatr::chooseMembers);
    connect(m_id, &QLineEdit::editingFinished, this, &defrcuoatr::lookUpMember);
    connect(m_search, &QPushButton::clicked, this, &defrcuoatr::searchMember);
    connect(m_products, &ProductChoice::productChosen, this, [this] { m_date->setFocus(); });
    // Another kind of date starts the days again at 0, selected so that the first digit typed
    // replaces it.
    connect(m_date, &optiongroupqx::userChanged, this, [this] {
        m_days->setValue(0);
        m_days->setFocus();
        m_days->selectAll();
    });
    setFocusTo(m_id);
}

bool defrcuoatr::load() {
    // The eight names print publishes; a name added there belongs here too.
    for (const char* name : {"vpbn_cantidad0170", "vpbn_tipfechas0170", "vpbn_tipofecha0170", "vpbn_fechaori0170",
                             "vpbn_fechorig0170", "vpbn_opciones0170", "vpbn_deducc0170", "vpbc_nomsocio0170"})
        declarePublic(QString::fromLatin1(name));
    // The screen's load succeeds or fails with the product list, which is read here from the
    // database.
    return m_products->load(db(), s("Error"));
}

void defrcuoatr::chooseMembers() {
    const bool one = m_members->value() == 2;
    // The list type is spelled out because the pointers are of different classes and have to be
    // taken as QWidget pointers.
    for (QWidget* w : std::initializer_list<QWidget*>{m_id, m_search, m_info, m_nameCaption, m_memberWord})
        w->setVisible(one);
    // On a return to one member the name is still empty from the switch to all, so its box stays
    // hidden until the next lookup.
    m_name->setVisible(one && !m_name->text().isEmpty());
    if (one) {
        m_id->setFocus();
        return;
    }
    // Identification and name are emptied together, so no old member waits behind the hidden
    // controls.
    m_id->setValue(QString());
    m_name->clear();
    m_name->hide();
    // Shrinks the window to the controls that are left.
    adjustSize();
}

// Runs each time the box is left and reads the member again, even when the identification has not
// changed.
void defrcuoatr::lookUpMember() {
    const QString id = m_id->value().trimmed();
    // Emptied before anything is read, so no name stays beside an identification it does not
    // belong to, whichever way the method ends.
    m_name->clear();
    m_name->hide();
    // An empty box may be left without a message or a search.
    if (id.isEmpty()) return;
    Cursor r;
    // A failed read is recorded and shown but keeps the identification, so it can be tried again;
    // only a read that finds no member empties the box.
    if (!db().exec(s("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {id}, &r)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(sqlErrorMessage(db()), s("Validando..."), Dialogs::Icon::Stop);
        return;
    }
    if (r.isEmpty()) {
        Dialogs::current().message(s("La Identificación del ") + globals().vpbc_asociado.trimmed() + s(" no es Correcta"),
                                   s("Validando..."), Dialogs::Icon::Information);
        // Emptied before the search, so leaving the search without a choice leaves no rejected
        // identification for print to read.
        m_id->setValue(QString());
        searchMember();
        return;
    }
    m_name->setText(duereports::memberName(r.value(0, 0).toString()));
    m_name->show();
    m_products->group()->setFocus();
}

void defrcuoatr::searchMember() {
    BUSQUEDAS search(this);
    search.prp_nombtabla = s("asmaestras");
    search.prp_campollave = s("cidasociad");
    search.prp_columnas = 2;
    search.prp_tiposbusq = s("cidasociad,cnombreaso");
    search.prp_encabezados = s("Código Asociado,Nombre del Asociado");
    search.prp_anchos = s("150,345");
    search.prp_titbusqueda = s("Búsqueda de los Asociados");
    if (search.show() != 1) return;
    m_id->setValue(search.prp_valorllave.toString().trimmed());
    // Setting the text by code raises no editingFinished, so the name is looked up here.
    lookUpMember();
}

bool defrcuoatr::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box with 30 days sets the order to 1 and takes the focus there, even if 3 had
    // been chosen before, so the order is chosen after the days. With 0 days the order and the
    // focus are left alone.
    if (watched == m_days && event->type() == QEvent::FocusOut && m_days->value() != 0) {
        m_order->setValue(1);
        m_order->setFocus();
    }
    // The event still goes on to the base class, so the step to the order does not swallow the
    // spin box's own handling of the lost focus.
    return DueReportScreen::eventFilter(watched, event);
}

bool defrcuoatr::print() {
    duereports::OverdueRequest r;
    r.today = globals().vpbdfechahoy;
    r.members = m_members->value();
    // The box counts only with one member chosen; otherwise the request carries an empty
    // identification.
    r.member = r.members == 2 ? m_id->value().trimmed() : QString();
    r.products = m_products->value();
    r.product = m_products->product();
    // The option's number is cast directly, so the captions in the constructor must keep the order
    // of the UpdateDate values: 1 manual, 2 payroll. Swapping captions alone would make the report
    // use the other date.
    r.date = UpdateDate(m_date->value());
    r.days = m_days->value();
    r.order = m_order->value();
    const QString dmy = QStringLiteral("dd/MM/yyyy");
    publish(s("vpbn_cantidad0170"), r.days);
    publish(s("vpbn_tipfechas0170"), int(r.date));
    publish(s("vpbn_tipofecha0170"), duereports::dateColumn(r.date));
    // overdueBound takes the whole request, which is why r is filled completely before anything is
    // derived from it.
    publish(s("vpbn_fechaori0170"), duereports::overdueBound(r).toString(dmy));
    publish(s("vpbn_fechorig0170"), r.today.toString(dmy));
    publish(s("vpbn_opciones0170"), r.members);
    publish(s("vpbn_deducc0170"), r.products);
    publish(s("vpbc_nomsocio0170"), r.member);
    PrintStep step;
    step.wait = s("Generando Reporte...");
    // Worked out from the same r that was published and that the query receives, so the check, the
    // printed criteria and the rows describe one request.
    step.refusal = duereports::refusal(r);
    step.refusalTitle = s("Error");
    step.rowsCursor = s("CurCuotAtra_0170");
    step.layout = s("derecuoatr");
    step.empty = s("No existen datos o los datos no coinciden, favor verificar");
    step.emptyTitle = s("Error");
    step.failureAsEmpty = true;
    return runPrint(step, [&](Connection& c, Cursor* rows) { return duereports::overdueQuotas(c, r, rows); });
}
