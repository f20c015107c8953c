/*
 * Runs the member search as the inquiry's opening screen, modeless. The constructor reshapes the
 * base dialog's layout, and the first showing sets the query through configureFor before init is
 * called. Later showings keep that query and at most run the search again. A chosen row goes to
 * the inquiry as key and name, while both exit paths close the inquiry itself.
 */
#include "frmbuscaasociad.h"

#include "asfpconaso.h"

#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtasociado.h"
#include "services/Dialogs.h"

#include <QBoxLayout>
#include <QPushButton>

frmbuscaasociad::frmbuscaasociad(asfpconaso* inquiry) : BUSQUEDAS(nullptr), m_inquiry(inquiry) {
    setObjectName(QStringLiteral("frmbuscaasociad"));
    // A window of the screen, not a modal pick: the user works in it.
    setModal(false);
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    auto* heading = new lbtasociado(this);
    heading->setObjectName(QStringLiteral("lbtpantalla"));
    heading->setNumtitulo(2);
    heading->setText(QStringLiteral("PANTALLA INICIAL ") + heading->text());
    layout->insertWidget(0, heading);
    // The class's cancel gives way to the exit button, which closes the screen.
    auto* cancel = findChild<QPushButton*>(QStringLiteral("botoncancelar"));
    cancel->hide();
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    exit->setToolTip(QStringLiteral("Regresa al menu principal"));
    // Counting from the end keeps the heading inserted at index 0 from shifting this lookup. The
    // base's last layout item must be its button row, because layout() gives null for a plain
    // widget.
    auto* buttons = static_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout());
    buttons->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, [this] { m_inquiry->close(); });
    resize(780, 440);   // the five columns side by side
}

void frmbuscaasociad::configureFor(inquiry::MemberInquiryLoad& load, bool activeOnly) {
    const Installation& in = load.context().installation;
    prp_nombtabla = QStringLiteral("asmaestras JOIN ascondasoc ON ascondasoc.ccondasoci = asmaestras.ccondasoci");
    // Columns, headings and widths match by position: five of each, widths totalling 670, or six
    // and 750 with the card number. The alias cnombre must stay, since accept reads the name by
    // it. The inner join drops members whose condition code has no row in ascondasoc.
    prp_tiposbusq = QStringLiteral("asmaestras.cidasociad, %1 AS cnombre, asmaestras.ccedulasoc, ascondasoc.cnombconda,"
                                   " asmaestras.cnumregist")
                        .arg(inquiry::threePieceNameSql(QStringLiteral("asmaestras")));
    prp_encabezados = QStringLiteral("Identificación,Nombre,Cédula,Estátus,Registro");
    prp_anchos = QStringLiteral("110,260,100,120,80");
    if (in.isClient({"0444", "0379"})) {
        prp_tiposbusq += QStringLiteral(", asmaestras.ccarneaso");
        prp_encabezados += QStringLiteral(",No. Carné ");
        prp_anchos += QStringLiteral(",80");
    }
    prp_columnas = 0;   // every column listed
    prp_campollave = QStringLiteral("asmaestras.cidasociad");
    prp_titbusqueda = QStringLiteral("Búsqueda de Asociados");
    prp_ordeninicial = load.initialSearchOrder();
    const SqlFilter filter = load.searchFilter(activeOnly);
    prp_filtrardatos = filter.sql;
    prp_filtrarparams = filter.params;
}

void frmbuscaasociad::present(inquiry::MemberInquiryLoad load, bool refresh) {
    if (!m_configured) {
        bool activeOnly = false;
        if (load.context().installation.isClient({"0031"}))
            activeOnly = Dialogs::current().question(QStringLiteral(" Desea buscar solo Clientes/Asociados Activos? "),
                                                     QStringLiteral("Mensaje del Sistema..."), Dialogs::YesNo, Dialogs::Yes);
        configureFor(load, activeOnly);
        // Set once, so the active-only answer and the filter last as long as the window; a later
        // call's load is ignored.
        m_configured = true;
        init();
    } else if (refresh) {
        buscar();
    }
    QDialog::setVisible(true);
    raise();
    activateWindow();
}

// The base accept is not called, so choosing a row does not close the dialog by itself.
void frmbuscaasociad::accept() {
    // The window stays while the sequence refuses the member; it hides once one is shown.
    const QString key = prp_valorllave.toString().trimmed();
    const QString name = curbusqueda.value(0, QStringLiteral("cnombre")).toString().trimmed();
    m_inquiry->acceptSearch(key, name);
}

void frmbuscaasociad::reject() { m_inquiry->close(); }
