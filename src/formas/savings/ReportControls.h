#pragma once
// The small makers the savings report screens build their controls with: a widget named
// (and with its tooltip), a named check box and a named list, and the groups of controls
// the report screens share: the exchange rate shown and the raw data's export.
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"

#include <QLineEdit>
#include <QPushButton>

namespace savingscontrols {

template <class W>
W* named(W* w, const char* name, const char* tip = nullptr) {
    w->setObjectName(QString::fromLatin1(name));
    if (tip) w->setToolTip(QString::fromUtf8(tip));
    return w;
}
inline checkboxqx* box(QWidget* p, const char* name, const char* text, const char* tip = nullptr) {
    return named(new checkboxqx(QString::fromUtf8(text), p), name, tip);
}
inline cmbingrsql* list(QWidget* p, const char* name) { return named(new cmbingrsql(p), name); }

// The day's or the history's exchange rate of the chosen currency, read only.
inline QLineEdit* rateBox(QWidget* p) {
    auto* rate = named(new QLineEdit(p), "txtntipocambi", "Muestra el tipo de cambio histórico o del día si se encuentra registrado");
    rate->setReadOnly(true);
    return rate;
}

// The option to export the report's raw data to a spreadsheet, the file's path and the
// folder search.
struct ExportControls {
    checkboxqx* option;
    QLineEdit* path;
    QPushButton* browse;
};
inline ExportControls exportControls(QWidget* p) {
    return {box(p, "chkExportarExcel", "Exportar datos a Excel", "Exportar Datos Crudos del Reporte a MS Excel"),
            named(new QLineEdit(p), "txtArchivo", "Ruta y Nombre de la Hoja Electrónica de MS Excel de los datos crudos del Reporte"),
            named(new QPushButton(QStringLiteral("..."), p), "cmdBuscarDirectorio", "Buscar un Subdirectorio")};
}

}  // namespace savingscontrols
