/*
 * Prints product maturities, either by term, counted in days from the working date, or by cut-off.
 * load() declares the public names and fills the products and the member conditions; print() turns
 * the controls into one request, publishes it and runs the report. The days box belongs to the
 * by-term kind: it is enabled, reset and read only when the kind is 1.
 */
#include "defrvencim.h"

#include "DueReports.h"
#include "ProductChoice.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/forms/PublicVariables.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QSpinBox>

namespace {
const QString kScreen = QStringLiteral("defrvencim");
const QString kTitle = QStringLiteral("Validando...");
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

defrvencim::defrvencim(QWidget* parent)
    : DueReportScreen(kScreen, s("Reporte de Vencimientos"), parent),
      m_products(new ProductChoice(this, s("Todas las Deducciones"), s("Solo una Deducción"))),
      m_conditions(new cmbingrsql(this)), m_kind(new optiongroupqx(this, Qt::Horizontal)), m_days(new QSpinBox(this)) {
    m_conditions->setObjectName(QStringLiteral("cmbstatus"));
    m_kind->setObjectName(QStringLiteral("opgtipo"));
    m_kind->addOption(s("Por Plazo"));
    m_kind->addOption(s("Por Corte"));
    // Kind 2 is the starting choice. The handler that follows the kind is connected further down,
    // so the days box has to be disabled by hand here to match.
    m_kind->setValue(2);
    m_days->setObjectName(QStringLiteral("txtdias"));
    m_days->setRange(0, 999);
    m_days->setEnabled(false);
    // Routes the events of the days box through eventFilter(), which moves the focus on when the
    // box is left.
    m_days->installEventFilter(this);
    m_products->list()->setMinimumWidth(280);
    auto* word = new lbtasociado(this);
    word->setObjectName(QStringLiteral("lbtasociado"));

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(m_products->group(), row++, 0, 1, 2);
    grid->addWidget(new lbtetiquet(s("Cód. Deducción:"), this), row, 0);
    grid->addWidget(m_products->list(), row++, 1);
    grid->addWidget(word, row, 0);
    grid->addWidget(m_conditions, row++, 1);
    grid->addWidget(new lbtetiquet(s("Tipo "), this), row, 0);
    grid->addWidget(m_kind, row++, 1);
    grid->addWidget(new lbtetiquet(s("Cantidad Días de Atraso:"), this), row, 0);
    grid->addWidget(m_days, row++, 1, Qt::AlignLeft);
    layOut(grid);
    askPrintRight(QStringLiteral("0403005"));

    connect(m_kind, &optiongroupqx::userChanged, this, [this] {
        // Going to kind 1 starts again at 0 with the text selected, so typing replaces it. Going
        // back to kind 2 only disables the box; its number stays visible, but print() ignores it.
        const bool byTerm = m_kind->value() == 1;
        m_days->setEnabled(byTerm);
        if (byTerm) {
            m_days->setValue(0);
            m_days->setFocus();
            m_days->selectAll();
        }
    });
}

bool defrvencim::load() {
    for (const char* name : {"vpbn_deducc0173", "vpbc_deducci0173", "vpbc_status0173", "vpbn_opcion0173", "vpbn_cantidad0173",
                             "vpbcfechahoy0173", "vpbnuevahoy0173"})
        declarePublic(QString::fromLatin1(name));
    if (!m_products->load(db(), kTitle)) return false;
    Cursor rows;
    if (!db().exec(s("SELECT ccondasoci, cnombconda FROM ascondasoc"), {}, &rows)) {
        Dialogs::current().message(sqlErrorMessage(db()), kTitle, Dialogs::Icon::Stop);
        return false;
    }
    // "99" is put in first, so the list has an entry even when the table has no rows, and
    // setCurrentIndex(0) below always finds one.
    QList<QPair<QString, QString>> entries{{s("99"), s("Todos")}};
    for (int r = 0; r < rows.rowCount(); ++r)
        entries.append({rows.value(r, 0).toString().trimmed(), rows.value(r, 1).toString().trimmed()});
    // Sorts the codes as text: a blank code trimmed to nothing comes first, then "01", "10" and
    // "99". The added entry takes its place in that order too.
    std::sort(entries.begin(), entries.end());
    m_conditions->clearItems();
    // Only the code is bound; the name is for display, and print() reads back the code.
    for (const auto& [code, name] : entries) m_conditions->addBoundItem(code + s("  ") + name, code);
    m_conditions->setCurrentIndex(0);
    return true;
}

bool defrvencim::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box with a number above 0 jumps to the print button, while at 0 the focus goes
    // where the user sent it. The event is still passed on, so the spin box handles its own focus
    // loss.
    if (watched == m_days && event->type() == QEvent::FocusOut && m_days->value() > 0) printButton()->setFocus();
    return DueReportScreen::eventFilter(watched, event);
}

bool defrvencim::print() {
    duereports::MaturityRequest r;
    // The working date comes from the global state, not from the computer's clock.
    r.today = globals().vpbdfechahoy;
    r.products = m_products->value();
    r.product = m_products->product();
    r.kind = m_kind->value();
    // By cut-off the days are sent as 0, whatever number the disabled box still shows.
    r.days = r.kind == 1 ? m_days->value() : 0;
    r.condition = m_conditions->currentIndex() >= 0 ? m_conditions->value().toString().trimmed() : QString();
    const QString dmy = QStringLiteral("dd/MM/yyyy");
    publish(s("vpbn_deducc0173"), r.products);
    publish(s("vpbc_deducci0173"), r.product);
    publish(s("vpbc_status0173"), r.condition);
    publish(s("vpbn_opcion0173"), r.kind);
    publish(s("vpbn_cantidad0173"), r.days);
    publish(s("vpbcfechahoy0173"), r.today.toString(dmy));
    // The last day of the term: 20/01/2024 with 15 days gives 04/02/2024. By cut-off it is
    // published empty.
    publish(s("vpbnuevahoy0173"), r.kind == 1 ? r.today.addDays(r.days).toString(dmy) : QString());
    PrintStep step;
    step.wait = s("Generando el Reporte...");
    step.refusal = duereports::refusal(r);
    step.refusalTitle = kTitle;
    step.rowsCursor = s("CurFinal_0173");
    step.layout = s("derevencim");
    step.empty = s("Los datos no coinciden, favor verificar");
    step.emptyTitle = kTitle;
    return runPrint(step, [&](Connection& c, Cursor* rows) { return duereports::maturities(c, r, rows); });
}
