/*
 * Turns a record into readable text or into a JSON tree by visiting its members with a small
 * archive. Both ways call the same field writers; the identity of the writer passed along tells
 * the codecs in Record.h which form is wanted.
 */
#include "backend/api/model/Record.h"

namespace Core::Model::detail {
namespace {

// Given this writer, a nested record answers with its text form in place of its tree.
engine::Writer textWriter;

// A null gives an empty text, a string loses its quotes, true becomes True, and an array of three
// items shows as List[3] without its contents.
std::string Show(const engine::Json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_array()) return fmt::format("List[{}]", value.size());
  return engine::PrintJson(value);
}

struct LinePrinter final : engine::Archive {
  void Visit(std::string_view name, engine::Field field, engine::FieldOptions) override {
    lines += fmt::format("  {}: {}\n", name, Show(field.type->write(field.value, textWriter)));
  }

  std::string lines;
};

struct PresentMembers final : engine::Archive {
  explicit PresentMembers(engine::Writer& writer) : writer(writer) {}

  void Visit(std::string_view name, engine::Field field, engine::FieldOptions) override {
    engine::Json value = field.type->write(field.value, writer);
    // An unset member comes out as null and is dropped here, while 0, false and an empty string
    // are kept.
    if (!value.is_null()) tree[std::string(name)] = std::move(value);
  }

  engine::Writer& writer;
  engine::Json tree = engine::Json::object();
};

}  // namespace

std::string TextForm(std::string_view name, const engine::FieldList* members) {
  LinePrinter printer;
  // The pointer is null for a type without Fields, such as a RecordList; no lines then stand
  // between the braces.
  if (members) members->visit(members->record, printer);
  return fmt::format("class {} {{\n{}}}\n", name, printer.lines);
}

engine::Json WriteMembers(engine::FieldList members, engine::Writer& writer) {
  PresentMembers present(writer);
  members.visit(members.record, present);
  return std::move(present.tree);
}

// Compares addresses, so a second writer set up in the same way would not count.
bool IsForTextForm(const engine::Writer& writer) { return &writer == &textWriter; }

}  // namespace Core::Model::detail
