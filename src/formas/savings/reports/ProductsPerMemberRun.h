#pragma once
// The run of the products-per-member report (the print button): the right, the checks,
// the statement into final_0157, the conversion, the quota counts and filters, the raw
// workbook and what is shown at the end. It writes no table; the screen does what the
// outcome names (print the layout, open a workbook).
#include "ProductsPerMemberQuery.h"

#include <QString>

namespace savingsreports {

// The run's own switches of the screen.
struct RunSwitches {
    bool showRate = false;            // "Mostrar tasa de interés por asociado"
    bool countQuotas = false;         // "# Cuotas"
    int minimumQuotas = 0, maximumQuotas = 0;
    bool ignoreQuotaFilters = false;  // "Ignorar Cuotas/P"
    bool percentZero = false;         // "Porcentaje = 0"
    bool quotaZero = false;           // "Cuota  = 0"
    bool specialPortfolio = false;    // client 0417: "Formato especial de cartera de productos"
    QString folder;                   // the path box: folder of the raw workbook
    QString fileName;                 // its name without extension
};

// What the screen shows at the end of a run.
enum class RunOutput {
    Nothing,              // refused, failed or ended after its message
    Print,                // Prints_Reportes with `layout`, "defrdecson" and "S"
    SpecialWorkbook,      // met_excel_especial
    DetailedWorkbook,     // met_excelformasodeta
    DetailedWorkbook0220, // met_excelformasodeta_pomeli
    PortfolioWorkbooks,   // client 0417 after a raw export: its report and workbook
    PortfolioThenPrint,   // client 0417 special format: its report, then the print
};

struct RunOutcome {
    RunOutput output = RunOutput::Nothing;
    ProductsStatement statement;
    Cursor rows;                   // final_0157
    QString rawWorkbook;           // the path written, when a raw export was made
    // Values the layout prints.
    bool vpbl_mostrar = false;
    QString vlcc_tasa = QStringLiteral("N");
    int vlcc_codigov = 0;
    QString vlcc_lnombasoci;
};

inline const QString kReportName = QStringLiteral("defrdecson");
inline const QString kReportOption = QStringLiteral("0403002");

class ProductsPerMemberRun {
public:
    ProductsPerMemberRun(Connection& c, Installation in, Dialogs& dialogs);
    // The run for these options. `o` may come back changed by the statement's choice of
    // detail or summary ("Formato especial" cleared).
    RunOutcome run(ProductsPerMemberOptions& o, const RunSwitches& w);

private:
    bool rawExportMode(const ProductsPerMemberOptions& o) const;
    QString checkTarget(const RunSwitches& w);
    bool writeRaw(const QString& target, const ProductsStatement& st, const Cursor& rows, QString* why);

    Connection& m_conn;
    Installation m_in;
    Dialogs& m_dialogs;
    ProductsPerMemberQuery m_query;
};

}  // namespace savingsreports
