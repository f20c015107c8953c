#pragma once
// The statement of the products-per-member report: from the screen's options, the one
// select whose rows the run loads into final_0157, the layout that prints them and the
// heading of the period. Every value is bound; every join comes from the fixed map of
// catalogues (ProductsPerMemberQuery.cpp), so nothing typed on the screen reaches the
// statement's text.
#include "ProductsPerMemberOptions.h"

#include "db/Cursor.h"
#include "db/Value.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connection;
class Dialogs;

namespace savingsreports {

// The shapes of statement, each with its own joins (see the map in the .cpp).
enum class StatementShape { Detailed, ProductSummaryWithProduct, ProductSummary, InstitutionSummary, MemberList,
                            DepartmentList };

// The conditions of the filter options, over the instance (a), the product (p) and the
// member source (b).
struct ProductsFilter {
    QStringList conditions;
    Params params;
    bool empty() const { return conditions.isEmpty(); }
};

// What the choice between detail and summary does to the format controls.
struct FormatEffects {
    bool specialFormatOff = false;     // Chkexcel2 switched off and disabled
    bool specialFormatEnabled = false;
    bool showFileBox = false;          // txtArchivo and cmdBuscarDirectorio made visible
};

struct ProductsStatement {
    QString sql;
    Params params;
    StatementShape shape = StatementShape::Detailed;
    QString layout;                 // reporte
    QString heading;                // vlcc_dfecharep
    QStringList headers;            // one per column: the spreadsheet titles or the column names
    FormatEffects effects;
};

class ProductsPerMemberQuery {
public:
    ProductsPerMemberQuery(Connection& c, Installation in, Dialogs& dialogs);

    // getfiltro: the conditions of the filter options (step 1 of the statement).
    ProductsFilter getfiltro(const ProductsPerMemberOptions& o) const;
    // getcampos: the statement for the options. May ask "¿Lo desea Resumido?" and the
    // quota question. Always a statement today (optional for the callers' sake).
    std::optional<ProductsStatement> getcampos(const ProductsPerMemberOptions& o);
    // gettcampos2: the member list of client 0417's special portfolio format.
    ProductsStatement gettcampos2(const ProductsPerMemberOptions& o);

    // Client 0355 with this screen's switch on ("S" in cabitacora.cformhabil): the
    // employers listed and reported are those the signed-in user serves (cainstxcaj).
    bool servesOwnEmployersOnly();

    // met_get_fechacierre: the closing stamp of the member snapshot taken on the period's
    // day (client 0040: in its month); none when there is none or it cannot be read.
    std::optional<QDateTime> memberSnapshotOf(const QDate& period);
    // cargar_fechas: the closing periods of dehdeducas, newest first (fecha, dpercierre);
    // none after the message when the read fails.
    std::optional<Cursor> cargar_fechas();
    // carga_gestiones: the collection actions by description (cdetagesti, ccodigoges);
    // none after the message when the read fails.
    std::optional<Cursor> carga_gestiones();

    // The heading of the period: "Cierre al: " and the period, or " Cierre al: " and today.
    static QString headingOf(const ProductsPerMemberOptions& o);

private:
    struct Source;
    bool decideDetailed(const ProductsPerMemberOptions& o, FormatEffects* effects);
    ProductsStatement build(const ProductsPerMemberOptions& o, StatementShape shape, const Source& src, bool special);

    Connection& m_conn;
    Installation m_in;
    Dialogs& m_dialogs;
};

}  // namespace savingsreports
