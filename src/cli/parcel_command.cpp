/*
 * Runs the parcel command: opens the table, picks the listed records in order, turns each into a
 * boundary corner and hands the corners to describePrintedParcel. A figure that crosses itself is
 * reported on `err` and, unless crossing is allowed, ends the run with kExitFailure before
 * anything is written. The documents then go to `out` when there is no output path and only one
 * sheet, or to files through writeParcelFiles once the name of each later sheet has been checked
 * against the table.
 */
#include "cli/parcel_command.h"

#include <ostream>
#include <tuple>

#include "charset/ansi_case.h"
#include "charset/code_page.h"
#include "cli/cli_io.h"
#include "cli/input_table.h"
#include "cli/output_over_input.h"
#include "cli/record_picking.h"
#include "core/error.h"
#include "parcel/documents/document_lines.h"
#include "parcel/figure/parcel.h"
#include "parcel/parcel_formats.h"
#include "table/table_dataset.h"

namespace geocalc::cli {

namespace {

// The current record's corner. A number field whose characters are no
// number has the text "": the failure quotes the characters.
BoundaryPoint cornerOf(TableDataset& table, int row, std::size_t index) {
    // Fields 0, 1 and 2 give the name, X and Y, and the fourth member takes row + 1, so record row
    // 4 is numbered 5.
    BoundaryPoint corner{table.fieldText(0), table.fieldText(1), table.fieldText(2), row + 1};
    for (const auto& [field, text, axis] :
         {std::tuple{1, &corner.x, "X"}, std::tuple{2, &corner.y, "Y"}}) {
        // Only an empty text is looked at further; a stored text that is also empty is let through
        // as it is.
        if (!text->empty()) continue;
        const std::string stored = table.storedText(field);
        if (!stored.empty()) {
            // `index` is the number of corners already built, so pointReference is given this
            // corner's place in the figure.
            throw Error(pointReference(corner, index) + ", " + axis + ": '" + stored +
                        "' is not a valid floating point value");
        }
    }
    return corner;
}

// The field named (in any case), from 0.
int fieldNamed(TableDataset& table, const std::string& utf8) {
    const std::string name = ansiFromUtf8(utf8);
    for (int i = 0; i < table.fieldCount(); ++i) {
        const std::string& field = table.field(i).name;
        // Equal sizes turn the prefix test into a whole-name comparison that ignores case: "mark"
        // matches "MARK" but not "MARKING".
        if (field.size() == name.size() && startsWithIgnoringCase(field, name)) return i;
    }
    // No field matched, so the error lists every field name, converted back to UTF-8 and joined
    // with ", ".
    std::string fields;
    for (int i = 0; i < table.fieldCount(); ++i)
        fields += (i > 0 ? ", " : "") + utf8FromAnsi(table.field(i).name);
    throw UsageError{"--marking-field: the table has no field '" + utf8 +
                     "' (its fields: " + fields + ")"};
}

}  // namespace

int runParcelCommand(const std::vector<std::string>& args, const ParcelOptions& options,
                     std::ostream& out, std::ostream& err) {
    if (args.size() < 2) throw UsageError{"parcel takes a table and the points to pick"};
    InputTable input(args[0], options.text);
    TableDataset& table = input.table();
    std::vector<int> rows =
        pickRows(table, std::vector<std::string>(args.begin() + 1, args.end()), options.byName);
    // Listing the first point again at the end, a common way to say the
    // figure closes, says nothing more: the figure always closes.
    if (rows.size() > 1 && rows.back() == rows.front()) rows.pop_back();
    // -1 means there is no marking field, so fieldNamed is called, and can fail, only when one was
    // given.
    const int marking = options.markingField.empty() ? -1 : fieldNamed(table, options.markingField);
    std::vector<BoundaryPoint> points;
    std::vector<std::string> markings;
    points.reserve(rows.size());
    for (const int row : rows) {
        table.moveTo(row);
        points.push_back(cornerOf(table, row, points.size()));
        // When a marking field exists, markings gets one entry for each corner, in the same order
        // as points; otherwise it stays empty.
        if (marking >= 0) markings.push_back(table.fieldText(marking));
    }
    const Handover& handover = options.handover;
    Parcel parcel = describePrintedParcel(std::move(points), handover.decimals);
    parcel.markings = std::move(markings);
    if (parcel.crossing) {
        printMessage(err, crossingWarning(parcel));
        if (!options.allowCrossing) {
            printMessage(err,
                         "Nothing written: the area of such a boundary means nothing "
                         "(--allow-crossing writes the documents, marked, to look for the fault)");
            return kExitFailure;
        }
    }
    const ParcelDocuments documents(parcel, options.format, handover);
    if (options.outputPath.empty()) {
        // Standard output carries a single stream, so a drawing of several sheets needs -o to get
        // one file for each sheet.
        if (documents.size() > 1) {
            throw UsageError{"the drawing has " + std::to_string(documents.size()) +
                             " sheets: name its file with -o (plan.svg, then plan-2.svg ...)"};
        }
        documents.write(0, [&out](std::string_view bytes) {
            out.write(bytes.data(), std::streamsize(bytes.size()));
        });
        return 0;
    }
    // k starts at 1, so only the derived names of the later sheets are checked here, before any
    // file is written.
    for (std::size_t k = 1; k < documents.size(); ++k)
        refuseOutputOverInput(sheetFileName(options.outputPath, k), {args[0]});
    writeParcelFiles(documents, options.outputPath);
    return 0;
}

}  // namespace geocalc::cli
