#pragma once
// The statement screen's controls as tables: the member filters with their boxes,
// buttons and choosers, the date filters, the content options with the format option
// each answers to, the status lists, the letters of the name filter and the order lists'
// captions. The screen builds its panel from them and reads its choices back through
// them.
#include "formas/statements/selection/FormatOptions.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace statements {

inline constexpr int kSubdepartment = 100;   // "Sub Departamento": no column of the list

struct SimpleFilter {
    int check;              // the column check box's number (kSubdepartment for its own)
    const char* name;       // the box
    const char* text;       // the caption; null: the installation's word for work centre
    bool fixed = false;     // always ticked, read-only
    bool chooser = false;
    const char* button = nullptr;
    const char* list = nullptr;
    const char* sql = nullptr;   // the chooser's rows: description, code
    QString caption(const Installation& in) const;
};
const std::vector<SimpleFilter>& simpleFilters();

struct DateFilter {
    int check;
    const char* caption;
    const char* button;
    int boxes;              // txtFecA<n> and txtFecB<n>
    bool hideWithBox;       // ticking shows the pair, unticking hides it
};
const std::vector<DateFilter>& dateFilters();

struct ContentOption {
    const char* name;
    const char* caption;
    std::optional<FormatOption> option;   // what met_mediapagina answers for it
    bool ticked = false;
    bool enabled = true;
};
const std::vector<ContentOption>& contentOptions();

// The option boxes with a list: "Productos", "Grupo Productos", "Línea Crédito" and
// "Grupo Línea", each with the box it excludes and its rows (detalle, code).
struct ListOption {
    const char* box;
    const char* caption;
    const char* list;
    const char* excludes;
    const char* sql;
};
const std::vector<ListOption>& listOptions();

const std::vector<std::pair<const char*, const char*>>& cdpStatuses();
const std::vector<std::pair<const char*, int>>& requestStatuses();
// The statement formats the screen offers: the member parameters' list up to format 44
// with item 23 and the special item 45 by client (the list ends at 44 for the others).
struct StatementFormatItem {
    QString text;
    int number;
};
std::vector<StatementFormatItem> screenFormats(const Installation& in);

// The 27 letters A to N, Ñ, O to Z.
QStringList alphabet();
// The captions of "Orden 1:" (list 1, sixteen items) or "Orden 2:" (list 2, thirteen).
QStringList orderCaptions(int list, const QString& memberWord);

}  // namespace statements
