#pragma once
// A layout that extends another one: `"extends": "base"` takes the base layout's JSON and
// lays the layout's own keys over it (a band or the page given replaces the base's
// whole), `"replace": {"id": {field}}` replaces the base's field of that `id` wherever it
// stands (null removes it), and `"parts": {"name": false}` drops every field marked
// `"part": "name"` (parts are on unless switched off; a layout's switches win over its
// base's). A base may extend another, up to eight levels; a loop is refused.
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// The JSON object of a layout by its normalized name; nullopt with the reason.
using LayoutJsonReader = std::function<std::optional<QJsonObject>(const QString& name, QString* error)>;

// The layout `name` with its bases resolved, `id`, `part` and the switches taken out, ready
// for ReportLayout::fromJson; nullopt with the reason.
std::optional<QJsonObject> resolveLayoutJson(const QString& name, const LayoutJsonReader& read, QString* error);
