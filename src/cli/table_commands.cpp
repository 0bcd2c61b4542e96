/*
 * Implements show, traverse and convert. show prints the field names through one RowPrinter and
 * the records through another, which skips escaping for number and logical fields. traverse moves
 * the table to each picked record, collects its point, runs the calculation and writes the results
 * lines to `out` or to a named file. convert reads a point file and writes its working table to a
 * named file; when the file holds no points it opens the file as a table to say why it cannot be
 * read.
 */
#include "cli/table_commands.h"

#include <functional>
#include <ostream>

#include "charset/code_page.h"
#include "cli/cli_io.h"
#include "cli/input_table.h"
#include "cli/record_picking.h"
#include "cli/row_printer.h"
#include "core/error.h"
#include "import/survey_table.h"
#include "numtext/format_settings.h"
#include "output/replacing_file.h"
#include "output/results_file.h"
#include "points/lists_traverse.h"
#include "table/table_dataset.h"

namespace geocalc::cli {

namespace {

// Fields whose texts are plain ASCII whatever they hold: numbers (digits,
// signs, "E" and the separator, when that is plain) and logical values.
std::vector<bool> plainFields(const TableDataset& table) {
    // A separator outside printable ASCII would make number texts need escaping, so in that case
    // no field is treated as plain.
    const char separator = numberFormat().decimalSeparator;
    const bool plainSeparator = showsAsItIs(std::string_view(&separator, 1));
    std::vector<bool> plain;
    for (int f = 0; f < table.fieldCount(); ++f) {
        const FieldKind kind = table.field(f).kind;
        plain.push_back(plainSeparator &&
                        (kind == FieldKind::Integer || kind == FieldKind::Float ||
                         kind == FieldKind::Currency || kind == FieldKind::Boolean));
    }
    return plain;
}

void writeResults(const PointLists& lists, const TraverseOptions& options, std::ostream& out) {
    // Each line as the output takes it: in Windows-1251 as it is, or in UTF-8.
    auto forEachLine = [&](const std::function<void(std::string_view)>& emit) {
        forEachResultsLine(lists, [&](std::string_view line) {
            // utf8FromAnsi yields a new string, which lives only through the call to emit.
            options.utf8 ? emit(utf8FromAnsi(line)) : emit(line);
        });
    };
    if (options.outputPath.empty()) {
        forEachLine([&out](std::string_view line) { out << line; });
    } else {
        writeNamedFile(options.outputPath, [&](ReplacingFile& file) {
            forEachLine([&file](std::string_view line) { file.write(line); });
        });
    }
}

}  // namespace

int runShow(const std::vector<std::string>& args, std::ostream& out, const PointTextOptions& text) {
    if (args.size() != 1) throw UsageError{"show takes one table"};
    InputTable input(args[0], text);
    TableDataset& table = input.table();
    std::vector<std::string_view> names;
    for (int f = 0; f < table.fieldCount(); ++f) names.push_back(table.field(f).name);
    // The header gets its own printer with every field escaped, and is flushed before the rows are
    // scanned so that it always comes first.
    RowPrinter header(out, std::vector<bool>(names.size(), false));  // names may hold anything
    header.print(names);
    header.flush();
    RowPrinter rows(out, plainFields(table));
    try {
        // scan.next() gives null after the last record, which ends the loop; texts->all() hands
        // all the texts of the row to the printer.
        for (RowScan scan = table.scanRows(); const RowTexts* texts = scan.next();)
            rows.print(texts->all());
    } catch (const Error&) {
        rows.flush();  // the rows before a failure are shown, then the failure
        throw;
    }
    rows.flush();
    return 0;
}

int runTraverseCommand(const std::vector<std::string>& args, const TraverseOptions& options,
                       std::ostream& out) {
    if (args.size() < 2) throw UsageError{"traverse takes a table and the points to pick"};
    InputTable input(args[0], options.text);
    TableDataset& table = input.table();
    PointLists lists;
    for (const int row :
         pickRows(table, std::vector<std::string>(args.begin() + 1, args.end()), options.byName)) {
        table.moveTo(row);
        // appendPoint reads fields by number through the lambda, from the record the table has
        // just moved to.
        appendPoint(lists, [&table](int field) { return table.fieldText(field); });
    }
    runTraverse(lists);
    writeResults(lists, options, out);
    return 0;
}

int runConvert(const std::vector<std::string>& args, const std::string& outputPath,
               const PointTextOptions& text) {
    if (args.size() != 1) throw UsageError{"convert takes one point file"};
    if (outputPath.empty()) throw UsageError{"convert needs -o TABLE"};
    const auto points = readPointFile(args[0], text);
    // No points were read, so the file is opened as a read-only table; open() fails with its own
    // reason when the file cannot be read, so reaching the throw below means it opened as a table.
    if (!points) {
        // No point file: opening it as a table says why it cannot be read,
        // or shows it is a table.
        TableDataset table;
        table.setReadOnly(true);
        table.setTableName(args[0]);
        table.open();
        throw Error("Cannot convert '" + ansiFromUtf8(args[0]) + "': it is a dBASE table already");
    }
    // Reached only when points were read; the source name args[0] goes to writeWorkingTable along
    // with them.
    writeNamedFile(outputPath,
                   [&](ReplacingFile& file) { writeWorkingTable(*points, args[0], file); });
    return 0;
}

}  // namespace geocalc::cli
