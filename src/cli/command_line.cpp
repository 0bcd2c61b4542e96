/*
 * Turns geocalc-cli's arguments into a CommandLine before any command runs. Every option is a row
 * of kOptions: its name, what the usage calls its value (empty for a flag), the commands that take
 * it, and the function that writes it into the line. parseCommandLine looks each option up there,
 * hands it its value and records its name; once the whole line is read, checkOptionsOf matches the
 * recorded names against the command, the first positional argument. Values are checked as they
 * are applied, and every failure is a UsageError, which the usage text follows.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "charset/code_page.h"
#include "cli/cli_io.h"
#include "core/error.h"
#include "import/heading_words.h"
#include "import/text_encoding.h"
#include "parcel/documents/handover_options.h"

namespace geocalc::cli {

namespace {

// Options listed here must match the rows of kOptions by hand; nothing ties the two together.
constexpr std::string_view kUsage =
    "usage: geocalc-cli [--decimal-separator C] inverse [XS YS XE YE]\n"
    "       geocalc-cli [--decimal-separator C] show [TEXT OPTIONS] TABLE\n"
    "       geocalc-cli convert [TEXT OPTIONS] -o TABLE FILE\n"
    "       geocalc-cli [--decimal-separator C] traverse [--names] [--ids FILE] [-o FILE]\n"
    "                   [--encoding windows-1251|utf-8] [TEXT OPTIONS] TABLE ID...\n"
    "       geocalc-cli [--decimal-separator C] parcel [--names] [--ids FILE] [-o FILE]\n"
    "                   [--format text|json|csv|svg|dxf] [--decimals N] [--mt M]\n"
    "                   [--title TEXT]... [--surveyor TEXT] [--date YYYY-MM-DD]\n"
    "                   [--crs TEXT] [--paper a4|a3|auto] [--scale N]\n"
    "                   [--marking-field NAME] [--allow-crossing]\n"
    "                   [TEXT OPTIONS] TABLE ID...\n"
    "       geocalc-cli --help | --version\n"
    "\n"
    "inverse   the side line (direction angle and length) from the start point\n"
    "          (XS, YS) to the end point (XE, YE); without coordinates, one side\n"
    "          per line of standard input as XS YS XE YE\n"
    "show      the field names and every record's field texts of a dBASE table,\n"
    "          tab-separated\n"
    "convert   writes the dBASE table the window makes of a point text file\n"
    "          (name, X, Y a line, as spreadsheets and instruments write them)\n"
    "          or of a total station's GSI records\n"
    "TABLE     a dBASE table, or a point file, read as convert reads it\n"
    "traverse  picks the records ID... of TABLE in that order (record numbers from\n"
    "          1, or names with --names), computes the closed traverse and writes\n"
    "          the results file to FILE or to standard output, in Windows-1251\n"
    "          unless --encoding utf-8\n"
    "parcel    picks the records ID... of TABLE as traverse does and describes the\n"
    "          closed figure they bound: the catalogue of points and sides, the\n"
    "          perimeter, the area and the orientation, as text, JSON, CSV, an SVG\n"
    "          drawing at a standard scale, or DXF for CAD; a drawing of several\n"
    "          sheets needs -o, which names the first (plan.svg, then plan-2.svg\n"
    "          ... beside it); the first point given again last closes the figure\n"
    "          and is dropped; every measure is computed from the coordinates as\n"
    "          the catalogue prints them (rounded to --decimals); its documents\n"
    "          are in Russian under a Russian locale, in English otherwise; a\n"
    "          boundary that crosses or touches itself gets no documents (exit\n"
    "          code 1)\n"
    "\n"
    "ID        a record number from 1, N-M for the records N to M in order (M < N\n"
    "          runs backwards), or with --names the name in the first field\n"
    "--ids FILE  more IDs, one a line, after those given (- for standard input)\n"
    "\n"
    "TEXT OPTIONS, for a point file that does not say it itself (show, convert,\n"
    "traverse and parcel):\n"
    "--columns ROLE,...  the file's columns in order: name, x (northing), y\n"
    "                 (easting), h, code, number (a running number), other, or -\n"
    "                 to leave one out; e.g. name,y,x,h,code for easting first\n"
    "--input-encoding E  utf-8, utf-16, windows-1251 or cp866, where the file's\n"
    "                 letters do not tell\n"
    "\n"
    "parcel's handover:\n"
    "--decimals N     decimals of the catalogue's coordinates and lengths (default\n"
    "                 2); the area gets N-2 in m2 (whole m2 by default), N+2 in ha\n"
    "--mt M           the points' mean square error in metres: the area is given\n"
    "                 with its permitted error 3.5 * M * sqrt(area)\n"
    "--title TEXT     a line of the title block (parcel number, address, client);\n"
    "                 give it again for each further line\n"
    "--surveyor TEXT  who surveyed the parcel, in the title block\n"
    "--date DAY       the day in the title block, YYYY-MM-DD (default today)\n"
    "--crs TEXT       the coordinate system's name, in every format\n"
    "--paper P        the drawing's paper: a4, a3, or auto (the default: A4, A3\n"
    "                 only where the figure would be too small to read on A4)\n"
    "--scale N        the drawing's scale 1:N (default: the largest standard\n"
    "                 scale at which the figure fits the paper)\n"
    "--marking-field NAME  the table's field that says how each point is marked\n"
    "                 on the ground: the catalogue's marking column (Mt's column\n"
    "                 shows where --mt is given)\n"
    "--allow-crossing the documents of a boundary that crosses itself, each\n"
    "                 marked with the warning, to look for the fault\n"
    "\n"
    "--decimal-separator C   the decimal separator of coordinates and results\n"
    "                        (default: the one of the LC_NUMERIC locale)\n";

// A separator must not be anything a number's text or the side line holds
// (digits, signs, exponent letters, blanks, control characters, the degree
// sign, the minute and second marks), or the lines it writes would read two
// ways; and it must be a character of Windows-1251, the core's code page.
char decimalSeparatorOf(const std::string& utf8) {
    std::size_t pos = 0;
    // An empty text gives 0 and a text of two characters leaves pos short of the end; both, and a
    // malformed one, end below 0x20 and are refused.
    const char32_t c = utf8.empty() ? 0 : decodeUtf8(utf8, pos);
    // A character the page lacks gives -1, so one condition below refuses it along with the
    // controls.
    const int ansi = pos == utf8.size() && c != 0xFFFD ? ansiCodePage().fromUnicode(c) : -1;
    static constexpr std::string_view kTaken = "0123456789+-Ee '\"\xB0\xA0";
    // Refused: anything below 0x20 (including -1), 0x7F, and each byte kTaken holds.
    if (ansi < 0x20 || ansi == 0x7F || kTaken.find(char(ansi)) != std::string_view::npos) {
        throw UsageError{
            "'" + utf8 +
            "' cannot be the decimal separator: give one character that is not a digit, "
            "sign, E, blank, control character, \u00B0, ' or \", and that Windows-1251 holds"};
    }
    return char(ansi);
}

// Returns the value unchanged so an option can check and assign in one expression; an argument
// such as -o "" is refused.
std::string nonEmpty(std::string_view option, const std::string& value, std::string_view what) {
    if (value.empty()) throw UsageError{std::string(option) + " needs " + std::string(what)};
    return value;
}

// The parcel's hand-over details, each taken as handover_options says.
void handoverOption(CommandLine& line, std::string_view name, const std::string& value) {
    try {
        // setHandoverOption reports an unfit value as an Error; it becomes a UsageError so that
        // the usage follows, as for every other option.
        setHandoverOption(line.parcel.handover, name, value);
    } catch (const Error& e) {
        throw UsageError{e.what()};
    }
}

// Names are matched whole, so no abbreviation or --name=value form is taken; a row with no
// commands is taken by every command.
const std::vector<CommandOption> kOptions = {
    {"--help",
     "",
     {},
     [](CommandLine& line, std::string_view, const std::string&) { line.help = true; }},
    {"--version",
     "",
     {},
     [](CommandLine& line, std::string_view, const std::string&) { line.version = true; }},
    {"--decimal-separator",
     "C",
     {},
     [](CommandLine& line, std::string_view, const std::string& value) {
         line.decimalSeparator = decimalSeparatorOf(value);
     }},
    {"--names",
     "",
     {"traverse", "parcel"},
     [](CommandLine& line, std::string_view, const std::string&) {
         // One flag serves both commands, since an option can come before the command and is
         // applied without knowing it.
         line.traverse.byName = line.parcel.byName = true;
     }},
    {"--ids",
     "FILE",
     {"traverse", "parcel"},
     [](CommandLine& line, std::string_view name, const std::string& value) {
         line.idsPath = nonEmpty(name, value, "a file name");
     }},
    {"-o",
     "FILE",
     {"traverse", "parcel", "convert"},
     [](CommandLine& line, std::string_view name, const std::string& value) {
         // Kept in three places, the general path and the traverse and parcel options, so
         // whichever command runs finds it.
         line.outputPath = line.traverse.outputPath = line.parcel.outputPath =
             nonEmpty(name, value, "a file name");
     }},
    {"--encoding",
     "windows-1251|utf-8",
     {"traverse"},
     [](CommandLine& line, std::string_view, const std::string& value) {
         // Any other spelling, capitals included, is refused.
         if (value != "utf-8" && value != "windows-1251")
             throw UsageError{"the encoding is utf-8 or windows-1251"};
         line.traverse.utf8 = value == "utf-8";
     }},
    {"--columns",
     "ROLE,...",
     {"show", "convert", "traverse", "parcel"},
     [](CommandLine& line, std::string_view, const std::string& value) {
         try {
             line.text.columns = columnRolesOf(value);
         } catch (const Error& e) {
             throw UsageError{std::string("--columns: ") + e.what()};
         }
         // Both commands get a fresh copy after each text option, so the copies agree whichever of
         // --columns and --input-encoding comes last.
         line.traverse.text = line.parcel.text = line.text;
     }},
    {"--input-encoding",
     "utf-8|utf-16|windows-1251|cp866",
     {"show", "convert", "traverse", "parcel"},
     [](CommandLine& line, std::string_view, const std::string& value) {
         line.text.encoding = encodingNamed(value);
         // encodingNamed gives an empty value for a name it does not know.
         if (!line.text.encoding)
             throw UsageError{"the input encoding is utf-8, utf-16, windows-1251 or cp866"};
         line.traverse.text = line.parcel.text = line.text;
     }},
    {"--format",
     "text|json|csv|svg|dxf",
     {"parcel"},
     [](CommandLine& line, std::string_view, const std::string& value) {
         const auto format = parcelFormatNamed(value);
         if (!format) throw UsageError{"the format is text, json, csv, svg or dxf"};
         line.parcel.format = *format;
     }},
    {"--decimals", "N", {"parcel"}, handoverOption},
    {"--mt", "M", {"parcel"}, handoverOption},
    {"--title", "TEXT", {"parcel"}, handoverOption},
    {"--surveyor", "TEXT", {"parcel"}, handoverOption},
    {"--date", "YYYY-MM-DD", {"parcel"}, handoverOption},
    {"--crs", "TEXT", {"parcel"}, handoverOption},
    {"--paper", "a4|a3|auto", {"parcel"}, handoverOption},
    {"--scale", "N", {"parcel"}, handoverOption},
    {"--marking-field",
     "NAME",
     {"parcel"},
     [](CommandLine& line, std::string_view, const std::string& value) {
         // Unlike -o and --ids, an empty name is taken as given.
         line.parcel.markingField = value;
     }},
    {"--allow-crossing",
     "",
     {"parcel"},
     [](CommandLine& line, std::string_view, const std::string&) {
         line.parcel.allowCrossing = true;
     }},
};

// Null for an unknown name, which parseCommandLine reports as such.
const CommandOption* optionNamed(std::string_view name) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [&](const CommandOption& o) { return o.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

// Each option given is one the command takes.
void checkOptionsOf(const CommandLine& line) {
    // With no command there is nothing to check against.
    if (line.positional.empty()) return;
    const std::string& command = line.positional.front();
    for (const std::string& given : line.optionsGiven) {
        // Safe to dereference only because parseCommandLine records a name after optionNamed has
        // found it.
        const CommandOption& option = *optionNamed(given);
        if (option.commands.empty() || std::find(option.commands.begin(), option.commands.end(),
                                                 command) != option.commands.end())
            continue;
        std::string owners;  // "traverse, parcel and convert"
        // For {traverse, parcel, convert}: k=0 adds traverse, k=1 adds ", parcel", k=2 is last and
        // adds " and convert".
        for (std::size_t k = 0; k < option.commands.size(); ++k) {
            const bool last = k + 1 == option.commands.size();
            owners += (k == 0 ? "" : last ? " and " : ", ") + std::string(option.commands[k]);
        }
        // Only the first misplaced option is reported.
        throw UsageError{given + " is an option of " + owners + ", not of " + command};
    }
}

}  // namespace

std::span<const CommandOption> options() { return kOptions; }

std::string_view usageText() { return kUsage; }

// Options may stand anywhere, before or after the command and among its IDs; "--" ends them, and
// every argument after it is positional, even one starting with a dash.
CommandLine parseCommandLine(std::span<const std::string> args) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Negative coordinates such as -100 are arguments, not options.
        const bool option =
            !optionsEnded && arg.size() > 1 && arg[0] == '-' && (arg[1] == '-' || arg == "-o");
        if (!option) {
            line.positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else {
            const CommandOption* known = optionNamed(arg);
            if (!known) throw UsageError{"unknown option " + arg};
            std::string value;
            if (!known->value.empty()) {
                // The value is the next argument whatever it looks like: in "-o --names" the file
                // name is "--names".
                if (++i == args.size()) throw UsageError{arg + " needs a value"};
                value = args[i];
            }
            // A repeated option is applied again each time; whether the later value replaces or
            // adds is up to its apply.
            known->apply(line, known->name, value);
            line.optionsGiven.push_back(arg);
        }
    }
    // --help and --version skip the command check, so they succeed beside options the command
    // would refuse.
    if (!line.help && !line.version) checkOptionsOf(line);
    return line;
}

}  // namespace geocalc::cli
