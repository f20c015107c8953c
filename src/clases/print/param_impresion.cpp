/*
 * Builds the print dialog in code, turns the state of its controls into a
 * ReportDestination::Choice, and offers two static shortcuts that create a report and show it. The
 * constructor lays out the controls and wires each destination option to updateControls(), which
 * keeps the printer settings usable only while the printer option is checked. choice() keeps no
 * copy of its own: it reads the controls when it is called. The open() functions work apart from
 * the dialog's controls and hand their arguments to Prints_Reportes.
 */
#include "param_impresion.h"

#include "Printers.h"
#include "Prints_Reportes.h"

#include "services/GlobalState.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

param_impresion::param_impresion(const QString& layoutName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("param_impresion"));
    // A caption of blanks counts as none, so the title falls back to the layout's name.
    const QString caption = globals().vpbc_detaaplica.trimmed();
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Impresión de reporte %1").arg(layoutName) : caption);

    // The three options share this group box as parent, which is what makes them exclude one
    // another.
    auto* destination = new QGroupBox(QStringLiteral("Destino"), this);
    m_preview = new QRadioButton(QStringLiteral("Vista previa"), destination);
    m_preview->setObjectName(QStringLiteral("optvistaprevia"));
    m_printer = new QRadioButton(QStringLiteral("Impresora"), destination);
    m_printer->setObjectName(QStringLiteral("optimpresora"));
    m_pdf = new QRadioButton(QStringLiteral("Archivo PDF"), destination);
    m_pdf->setObjectName(QStringLiteral("optarchivopdf"));
    m_preview->setChecked(true);
    auto* options = new QVBoxLayout(destination);
    options->addWidget(m_preview);
    options->addWidget(m_printer);
    options->addWidget(m_pdf);

    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("cmbimpresora"));
    m_printers->addItems(printers::available());
    // findText() gives -1 when the preferred printer is not in the list; the combo box then stays
    // on the entry it already shows.
    const int preferred = m_printers->findText(printers::preferred());
    if (preferred >= 0) m_printers->setCurrentIndex(preferred);
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("spncopias"));
    m_copies->setRange(1, 99);
    auto* settings = new QFormLayout;
    settings->addRow(QStringLiteral("Impresora:"), m_printers);
    settings->addRow(QStringLiteral("Copias:"), m_copies);

    auto* accept = new QPushButton(QStringLiteral("Aceptar"), this);
    accept->setObjectName(QStringLiteral("cmdaceptar"));
    accept->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cmdcancelar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(destination);
    layout->addLayout(settings);
    layout->addLayout(buttons);

    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton* option : {m_preview, m_printer, m_pdf})
        connect(option, &QRadioButton::toggled, this, &param_impresion::updateControls);
    // The preview option was checked before the signals were connected, so the printer settings
    // get their first state here.
    updateControls();
}

// Reads the option itself and not the signal's argument, because one change of destination fires
// toggled twice: for the option left and for the one chosen.
void param_impresion::updateControls() {
    m_printers->setEnabled(m_printer->isChecked());
    m_copies->setEnabled(m_printer->isChecked());
}

ReportDestination::Choice param_impresion::choice() const {
    ReportDestination::Choice c;
    c.kind = m_printer->isChecked() ? ReportDestination::Kind::Printer
             : m_pdf->isChecked()   ? ReportDestination::Kind::Pdf
                                    : ReportDestination::Kind::Preview;
    // For a preview or a PDF the printer name and copies keep the defaults of Choice, whatever the
    // disabled controls hold.
    if (c.kind == ReportDestination::Kind::Printer) {
        c.printerName = m_printers->currentText();
        c.copies = m_copies->value();
    }
    return c;
}

bool param_impresion::open(const QString& layoutName, const QString& screenName, const QString& flag,
                           const Cursor& cursor, const ReportVariables& variables, QWidget* parent) {
    // When create() yields no report the result is false and nothing is shown.
    auto report = Prints_Reportes::create(layoutName, screenName, flag, cursor, variables);
    return report && report->show(parent);
}

bool param_impresion::open(const QString& layoutName, const QString& screenName, const QString& flag,
                           const Cursor& cursor, const ReportVariables& variables,
                           const Prints_Reportes::Options& options, QWidget* parent) {
    auto report = Prints_Reportes::create(layoutName, screenName, flag, cursor, variables, options);
    return report && report->show(parent);
}
