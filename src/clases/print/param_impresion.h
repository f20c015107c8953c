#pragma once
// The print dialog: where a report goes (preview, printer or a PDF file), on which
// printer and how many copies. Controls: the options optvistaprevia, optimpresora and
// optarchivopdf, the printer list cmbimpresora, the copies box spncopias, and the
// buttons cmdaceptar and cmdcancelar.
#include "Prints_Reportes.h"
#include "ReportDestination.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

class param_impresion : public QDialog {
    Q_OBJECT
public:
    explicit param_impresion(const QString& layoutName, QWidget* parent = nullptr);

    // What the controls say now.
    ReportDestination::Choice choice() const;

    // The print dialog opened as a screen, with the layout's name, the calling screen's
    // name and "S": the report object over `cursor` (the rows the caller selected), shown.
    // True when the report went out.
    static bool open(const QString& layoutName, const QString& screenName, const QString& flag,
                     const Cursor& cursor, const ReportVariables& variables = {},
                     QWidget* parent = nullptr);
    // The same with the report object's options (the document's own name, among them).
    static bool open(const QString& layoutName, const QString& screenName, const QString& flag,
                     const Cursor& cursor, const ReportVariables& variables, const Prints_Reportes::Options& options,
                     QWidget* parent = nullptr);

private:
    void updateControls();

    QRadioButton* m_preview;
    QRadioButton* m_printer;
    QRadioButton* m_pdf;
    QComboBox* m_printers;
    QSpinBox* m_copies;
};
