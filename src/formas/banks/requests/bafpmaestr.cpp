/*
 * Builds a small modal dialog that offers the master kinds by caption and hands back the
 * one-letter code behind the chosen caption. The two buttons record the answer in continuar before
 * closing, and choose wraps the whole exchange for callers that need only the result.
 */
#include "bafpmaestr.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bafpmaestr::bafpmaestr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bafpmaestr"));
    setWindowTitle(QStringLiteral("Maestros"));
    setModal(true);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("combonucleos"));
    // The caption is what the user sees and the letter is stored as item data, so captions can
    // change without affecting callers. "A" is added first and is therefore the selection when the
    // user accepts at once.
    const std::pair<const char*, const char*> kinds[] = {
        {"Asociados", "A"}, {"Empleados", "R"}, {"Proveedores", "C"}, {"Clientes de descuentos", "D"}, {"Todos", "T"}};
    for (const auto& [caption, code] : kinds) m_list->addItem(QString::fromUtf8(caption), QString::fromLatin1(code));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        continuar = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        continuar = false;
        reject();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tipo de maestro:"), this));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

QString bafpmaestr::value() const { return m_list->currentData().toString(); }

std::optional<QString> bafpmaestr::choose(QWidget* parent) {
    bafpmaestr picker(parent);
    picker.exec();
    // Closing the window without either button leaves continuar at its initial false, so that
    // counts as a cancel too.
    if (!picker.continuar) return std::nullopt;
    return picker.value();
}
