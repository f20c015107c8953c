#pragma once
// The mode switches of the report of the payroll sent as a plain state: what each of
// "Compara con lo aplicado", "Validar Archivo Envío", "Mostrar detalles de las Cuotas",
// "Exportar a Excel", "Formato Corto", the grouping and the spreadsheet file box hold
// and whether each is enabled or shown. Each event is what the user (or the program)
// does; its effects follow the way a ticked or cleared box drives the others, and a
// switch changed by an effect has its own effects too. The screen mirrors the state.
namespace payroll::sentreport {

struct Switch {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool operator==(const Switch&) const = default;
};

class SentReportModes {
public:
    SentReportModes();

    // The user ticks or clears a box (a box that is disabled or hidden ignores it).
    void setCompare(bool on);
    void setValidate(bool on);
    void setDetails(bool on);
    void setExcel(bool on);
    void setShort(bool on);
    // The user chooses a row of "Agrupar por: " (0 "Sin Agrupar" to 4 "Asociado").
    void chooseGrouping(int grouping);
    // A mark of a credit line or a product changed (also by the four buttons): the
    // comparison is cleared, and offered exactly when some product and no line is marked.
    void marksChanged(int productsMarked, int linesMarked);

    Switch compare, validate, details, excel, shortFormat;
    int grouping = 0;
    bool groupingEnabled = true;
    bool fileBoxVisible = false;   // the file box and the folder button

private:
    void compareChanged(bool on);
    void validateChanged(bool on);
    void excelChanged(bool on);
    void check(Switch& s, bool on, void (SentReportModes::*changed)(bool));
};

}  // namespace payroll::sentreport
