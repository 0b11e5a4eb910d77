/*
 * Runs the command-line tools that carry plot and interface texts out to translators' sheets and
 * back. Each command parses its options, settles the output folder through output_dir, loads its
 * tables, plot or sheet, and only then writes, reporting to `out` and `err` and returning 0 or 1.
 * The two imports gather the problems of a sheet and print them all before stopping, so a refused
 * sheet leaves no output. Sources bound for the content folder take a longer way through
 * sources_in_place, which tries them on a scratch copy first.
 */
#include "tools/plot/translation_commands.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "localisation/interface_table.h"
#include "narrative/plot_database.h"
#include "story_text/story_text_table.h"
#include "tools/plot/translation_files.h"
#include "tools/plot/translation_plot.h"
#include "tools/plot/translation_strings.h"
#include "tools/plot/translation_writeback.h"

// Handed to posix_spawnp so that a started program gets this process's environment.
extern char** environ;

namespace tolvane::plot_tools {

namespace fs = std::filesystem;

namespace {

// Options: "--name value" pairs, flags, and the plain arguments in order.
struct Options {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> plain;
};

// An option that takes a value swallows the next argument whatever it looks like: "--out --langs"
// sets the folder to "--langs". A repeated option keeps its last value. Only a leading "--" marks
// an unknown option, so "-x" lands among the plain arguments and is left to the caller's count of
// them.
bool parse_options(const std::vector<std::string>& args, const std::set<std::string>& valued,
                   const std::set<std::string>& flags, Options& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (valued.count(arg)) {
            if (i + 1 >= args.size()) {
                err << arg << " needs a value\n";
                return false;
            }
            options.values[arg] = args[++i];
        } else if (flags.count(arg)) {
            options.flags.insert(arg);
        } else if (arg.rfind("--", 0) == 0) {
            err << "unknown option " << arg << "\n";
            return false;
        } else {
            options.plain.push_back(arg);
        }
    }
    return true;
}

// Empty pieces are dropped, so "en,,ru," gives en and ru, and an empty list gives no codes. Spaces
// are not trimmed. The loop ends because the last piece puts `begin` one past the size.
std::vector<std::string> split_codes(const std::string& list) {
    std::vector<std::string> codes;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        std::size_t end = list.find(',', begin);
        if (end == std::string::npos)
            end = list.size();
        if (end > begin)
            codes.push_back(list.substr(begin, end - begin));
        begin = end + 1;
    }
    return codes;
}

// Returns the function itself, not its table, so callers can also use it just to test whether a
// code is known. The match is exact and in lower case.
std::optional<StoryTextTableFunction> story_table_function(const std::string& code) {
    if (code == "ru")
        return &language_plot_locale_ru;
    if (code == "en")
        return &language_plot_locale_en;
    if (code == "de")
        return &language_plot_locale_de;
    if (code == "fr")
        return &language_plot_locale_fr;
    return std::nullopt;
}

bool load_plot(PlotDatabase& db, std::ostream& err) {
    const plot_load_result loaded = db.load((tool_data_dir() / "plot").string());
    if (!loaded.ok)
        err << "the plot does not load: " << loaded.error << "\n";
    return loaded.ok;
}

// The output folder: the one given, else a new one in the working folder; never data/ or content/.
bool output_dir(const Options& options, const std::string& fallback, fs::path& dir, std::ostream& err) {
    // Only the path is judged here and nothing is created, so commands can call this before their
    // costly work.
    auto given = options.values.find("--out");
    dir = given != options.values.end() ? fs::path(given->second) : fs::path(fallback);
    if (tool_is_source_path(dir)) {
        err << dir.string() << ": the tools do not write into data/ or content/; give another --out\n";
        return false;
    }
    return true;
}

void list(std::ostream& out, const std::string& title, const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    out << title << " (" << lines.size() << "):\n";
    for (const std::string& line : lines)
        out << "  " << line << "\n";
}

// Reads and parses a sheet, reporting its refusal; nullopt when refused.
std::optional<sheet_grid> read_sheet(const fs::path& path, std::ostream& out, std::ostream& err) {
    sheet_read_result sheet = sheet_read_file(path);
    // Warnings come before the refusal, so a refused sheet still shows them.
    for (const std::string& warning : sheet.warnings)
        out << "warning: " << warning << "\n";
    if (!sheet.ok) {
        err << sheet.error << "\n";
        return std::nullopt;
    }
    // The move must be spelled out: returning a member of a local would copy the whole grid.
    return std::move(sheet.grid);
}

// The column named by a number or by the code heading it in row 0.
std::optional<std::size_t> find_column(const sheet_grid& rows, const std::string& given, std::ostream& err) {
    const std::size_t width = sheet_used_width(rows);
    if (!given.empty() && given.find_first_not_of("0123456789") == std::string::npos && given.size() < 9) {
        const std::size_t column = std::stoul(given);
        if (column >= width) {
            err << "column " << column << " is past the last column with a text (" << width << ")\n";
            return std::nullopt;
        }
        return column;
    }
    if (!rows.empty())
        for (std::size_t c = 0; c < rows.front().size(); ++c)
            if (rows.front()[c] == given)
                return c;
    err << "no column is headed \"" << given << "\"\n";
    return std::nullopt;
}

// Runs a program with its arguments as given (no shell), its output going to ours; the exit status.
int run_program(const std::vector<std::string>& argv) {
    // These pointers borrow from `argv`, which must hold at least the program's name and stay
    // alive through the spawn. The exec interface wants char* and a closing null, hence the cast
    // and the extra entry.
    std::vector<char*> pointers;
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number, not -1. Every failure here becomes nonzero, 127 for a
    // program that could not be started or waited for and 128 for one that did not exit normally,
    // so 0 means it ran and succeeded.
    if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        return 127;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Puts the sources into content/translations/<lang>/ only when the builder accepts them on a copy, then
// regenerates data/plot.
bool sources_in_place(const std::string& lang, const std::map<std::string, std::string>& files, std::ostream& out,
                      std::ostream& err) {
    const fs::path content = tool_content_dir();
    const fs::path root = content.parent_path();
    std::error_code code;
    // The process id keeps two runs at the same time from sharing a folder, and the removal below
    // clears what an earlier process with the same id may have left.
    const fs::path scratch = fs::temp_directory_path() / ("tolvane-plot-" + std::to_string(::getpid()));
    fs::remove_all(scratch, code);
    fs::create_directories(scratch / "content", code);
    fs::copy(content / "plot", scratch / "content" / "plot", fs::copy_options::recursive, code);
    fs::copy(content / "translations", scratch / "content" / "translations", fs::copy_options::recursive, code);
    if (code) {
        err << "cannot copy " << content.string() << ": " << code.message() << "\n";
        fs::remove_all(scratch, code);
        return false;
    }
    std::string error;
    // The new files are laid over the copied translations, so the builder sees them together with
    // the sources that are not being replaced.
    for (const auto& [name, text] : files)
        if (!tool_write_file(scratch / "content" / "translations" / lang / name, text, error)) {
            err << error << "\n";
            fs::remove_all(scratch, code);
            return false;
        }
    const std::string builder = (root / "scripts" / "plot_build.py").string();
    // Both the content and the output folder point into the scratch copy, so this trial run is not
    // directed at the real ones.
    const int built = run_program({"python3", builder, "--content", (scratch / "content").string(), "--out",
                                   (scratch / "out").string()});
    // Removed before the result is looked at, so success and failure both clean up.
    fs::remove_all(scratch, code);
    if (built != 0) {
        err << "the translation sources do not build (plot_build.py's messages above); nothing was changed\n";
        return false;
    }
    // Reached only after a successful trial build. The targets are collected first and handed over
    // in one call instead of being written one by one.
    std::map<fs::path, std::string> targets;
    for (const auto& [name, text] : files)
        targets[content / "translations" / lang / name] = text;
    if (!tool_write_files_together(targets, error)) {
        err << error << "\n";
        return false;
    }
    out << "wrote " << files.size() << " sources into " << (content / "translations" / lang).string() << "\n";
    // Run without folders this time, on the builder's own defaults. The sources are already in
    // place by now, so false from here means that this second build failed, not that nothing was
    // written.
    return run_program({"python3", builder}) == 0;
}

}  // namespace

// Validates the codes and the output folder before loading the plot, then walks the story and
// writes one all-quoted sheet. The result can be 1 even though the sheet was written, when the
// walk left findings.
int sheet_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (!parse_options(args, {"--langs", "--out"}, {}, options, err) || !options.plain.empty()) {
        err << "usage: sheet-export [--langs en,ru,de,fr] [--out DIR]\n";
        return 1;
    }
    const auto langs = options.values.find("--langs");
    const std::vector<std::string> codes = split_codes(langs != options.values.end() ? langs->second : "en,ru,de,fr");
    std::map<std::string, StoryTextTable> tables;
    for (const std::string& code : codes) {
        const auto function = story_table_function(code);
        if (!function) {
            err << "no story text table for the code \"" << code << "\"\n";
            return 1;
        }
        // English must pass the check above like the other codes, but gets no entry in `tables`;
        // its code still goes to plot_sheet_rows in `codes`.
        if (code != "en")
            tables[code] = (*function)();
    }
    fs::path dir;
    if (!output_dir(options, ".", dir, err))
        return 1;
    // The walk reads the tools' context: the plot, the chats' owners and the added contacts.
    if (const std::optional<std::string> problem = plot_context_load(tool_data_dir() / "plot")) {
        err << "the plot does not load: " << *problem << "\n";
        return 1;
    }
    const std::vector<SheetWalkStep> walk = plot_sheet_walk(plot_walk_start{});
    // The rows come from the shared context that plot_context_load prepared, not from a
    // PlotDatabase of this command's own, so that load has to come first.
    const sheet_grid rows = plot_sheet_rows(self().database, codes, tables, walk);
    std::string error;
    if (!tool_write_file(dir / "plot_sheet.csv", sheet_text(rows, sheet_style::all_quoted), error)) {
        err << error << "\n";
        return 1;
    }
    // A row counts when its last cell is the word "unreached", the comparison adding 0 or 1. This
    // relies on each row having at least one cell.
    std::size_t unreached = 0;
    for (const sheet_row& row : rows)
        unreached += row.back() == "unreached";
    out << "wrote " << (dir / "plot_sheet.csv").string() << ": " << rows.size() << " rows, " << walk.size()
        << " phrases in story order, " << unreached << " unreached\n";
    // A node the plot names but lacks was passed over, and said on stderr.
    return self().findings > 0 ? 1 : 0;
}

// Turns one language column of a plot sheet into an exported array and, on request, into
// translation sources. Sheet, column and plot are loaded in turn, and the import is then processed
// and checked against the plot. Everything that can be refused about the texts is settled before
// the first file is written.
int import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (!parse_options(args, {"--column", "--name", "--skip-columns", "--out"}, {"--sources", "--in-place", "--debug"},
                       options, err) ||
        options.plain.size() != 1 || !options.values.count("--column")) {
        err << "usage: import SHEET --column N|CODE [--name NAME] [--skip-columns K] [--sources] [--in-place] "
               "[--out DIR]\n";
        return 1;
    }
    const fs::path sheet_path = options.plain.front();
    std::size_t skip = 0;
    if (auto given = options.values.find("--skip-columns"); given != options.values.end()) {
        // One to three digits, so 0 to 999; std::stoul can then neither throw nor overflow.
        if (given->second.empty() || given->second.size() > 3 || given->second.find_first_not_of("0123456789") != std::string::npos) {
            err << "--skip-columns takes a whole number\n";
            return 1;
        }
        skip = std::stoul(given->second);
    }
    fs::path dir;
    if (!output_dir(options, "plot_import", dir, err))
        return 1;
    const auto rows = read_sheet(sheet_path, out, err);
    if (!rows)
        return 1;
    const auto column = find_column(*rows, options.values["--column"], err);
    if (!column)
        return 1;
    PlotDatabase db;
    if (!load_plot(db, err))
        return 1;
    PlotImport imported = quelt_csv_plot_process(*rows, *column, skip);
    // Runs before the problems are looked at, so those from the processing and from this check are
    // reported in one go.
    plot_import_check(db, imported);
    if (options.flags.count("--debug"))
        for (const std::string& line : imported.debug_lines)
            out << line << "\n";
    for (const std::string& warning : imported.warnings)
        out << "warning: " << warning << "\n";
    list(out, "untranslated, the game shows the English", imported.untranslated);
    if (!imported.problems.empty()) {
        for (const std::string& problem : imported.problems)
            err << sheet_path.string() << ": " << problem << "\n";
        err << imported.problems.size() << " problem(s); nothing was written\n";
        return 1;
    }
    // Without --name the sheet's own file name serves. The finished name is tested below because
    // either origin can hold characters unfit for a file name.
    const std::string name = options.values.count("--name") ? options.values["--name"] : sheet_path.filename().string();
    const std::string file = plot_import_output_name(name, *column);
    if (!tool_is_safe_file_name(file)) {
        err << "\"" << file << "\" cannot be a file name\n";
        return 1;
    }
    // The first row exists: find_column accepts a number only below the used width, which is 0 for
    // an empty grid, and a code only when row 0 holds it. A column given as 3 takes its code from
    // the heading there, for example "de".
    const std::string code = *column < rows->front().size() ? rows->front()[*column] : "";
    // --in-place implies --sources.
    const bool sources = options.flags.count("--sources") || options.flags.count("--in-place");
    std::map<std::string, std::string> source_files;
    if (sources) {
        std::vector<std::string> problems;
        // The code becomes a folder name below, so it has to be fit for one as well as known.
        // English has a table but is refused as a target.
        if (!tool_is_safe_file_name(code) || !story_table_function(code) || code == "en")
            problems.push_back("the column is headed \"" + code + "\", not ru, de or fr: no sources for it");
        else
            source_files = plot_import_sources(db, imported, tool_content_dir() / "plot",
                                               tool_content_dir() / "translations" / code, problems);
        for (const std::string& problem : problems)
            err << problem << "\n";
        if (!problems.empty())
            return 1;
    }
    std::string error;
    // The array is written in every mode, before the sources, so it stays in the output folder
    // even if the in-place build then fails.
    if (!tool_write_file(dir / file, quelt_plot_array_export(db, imported), error)) {
        err << error << "\n";
        return 1;
    }
    out << "wrote " << (dir / file).string() << "\n";
    if (options.flags.count("--in-place"))
        return sources_in_place(code, source_files, out, err) ? 0 : 1;
    if (sources) {
        // Without --in-place the sources go under the output folder, leaving the content folder as
        // it was.
        if (!tool_write_folder(dir / "translations" / code, source_files, error)) {
            err << error << "\n";
            return 1;
        }
        out << "wrote " << source_files.size() << " sources into " << (dir / "translations" / code).string() << "\n";
    }
    return 0;
}

// Produces locale files for one language from the loaded plot and its story text table. The table
// function is passed on uncalled, unlike in sheet_export. All files come back in memory, so
// nothing is written if the update fails.
int writeback(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (!parse_options(args, {"--lang", "--out"}, {}, options, err) || !options.plain.empty()) {
        err << "usage: writeback [--lang ru] [--out DIR]\n";
        return 1;
    }
    const std::string lang = options.values.count("--lang") ? options.values["--lang"] : "ru";
    const auto function = story_table_function(lang);
    if (!function) {
        err << "no story text table for the code \"" << lang << "\"\n";
        return 1;
    }
    fs::path dir;
    if (!output_dir(options, "plot_writeback", dir, err))
        return 1;
    PlotDatabase db;
    if (!load_plot(db, err))
        return 1;
    const WritebackResult result = quelt_update_locale_strings(db, *function);
    std::string error;
    // The folder is written only if the update succeeded, and the message below picks the error of
    // whichever step failed.
    if (!result.ok || !tool_write_folder(dir, result.files, error)) {
        err << (result.ok ? error : result.error) << "\n";
        return 1;
    }
    out << "wrote " << result.files.size() << " files into " << dir.string() << "\n";
    return 0;
}

// Exports the interface strings for translation, from a master sheet given with --master or else
// from the default master.
int strings_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (!parse_options(args, {"--master", "--langs", "--out"}, {}, options, err) || !options.plain.empty()) {
        err << "usage: strings-export [--master FILE] [--langs en,de,fr] [--out DIR]\n";
        return 1;
    }
    const auto langs = options.values.find("--langs");
    const std::vector<std::string> codes = split_codes(langs != options.values.end() ? langs->second : "en,de,fr");
    std::vector<InterfaceTable> tables;
    for (const std::string& code : codes) {
        const InterfaceTableFunction function = language_interface_locale_find(code);
        if (!function) {
            err << "no interface table for the code \"" << code << "\"\n";
            return 1;
        }
        // Tables are added in the order of `codes`, so an index means the same language in both.
        tables.push_back(function());
    }
    fs::path dir;
    if (!output_dir(options, ".", dir, err))
        return 1;
    sheet_grid master;
    if (auto given = options.values.find("--master"); given != options.values.end()) {
        const auto rows = read_sheet(given->second, out, err);
        if (!rows)
            return 1;
        master = *rows;
    } else {
        std::string error;
        master = interface_master_default(error);
        // An empty grid is how the default master signals failure, with the reason in `error`.
        if (master.empty()) {
            err << error << "\n";
            return 1;
        }
    }
    const sheet_grid rows = quelt_save_interface_strings_for_translate(master, codes, tables);
    std::string error;
    if (!tool_write_file(dir / "interface.csv", sheet_text(rows, sheet_style::all_quoted), error)) {
        err << error << "\n";
        return 1;
    }
    out << "wrote " << (dir / "interface.csv").string() << ": " << rows.size() << " rows\n";
    return 0;
}

// Reads one language column of an interface sheet and exports it as an array. Both ways of naming
// the column end in `n`, which counts from the sheet's column 1 because column 0 holds the keys.
int strings_import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (!parse_options(args, {"--column", "--out"}, {}, options, err) || options.plain.size() != 1 ||
        !options.values.count("--column")) {
        err << "usage: strings-import FILE --column N|CODE [--out DIR]\n";
        return 1;
    }
    const fs::path path = options.plain.front();
    fs::path dir;
    if (!output_dir(options, "strings_import", dir, err))
        return 1;
    const auto rows = read_sheet(path, out, err);
    if (!rows)
        return 1;
    // A number counts the language columns after the master's text; a code finds its own.
    std::size_t n = 0;
    const std::string& given = options.values["--column"];
    if (!given.empty() && given.find_first_not_of("0123456789") == std::string::npos && given.size() < 9) {
        n = std::stoul(given);
        // Sheet column 1 + n must lie inside the used width: with a width of 5, n may be 0 to 3.
        if (1 + n >= sheet_used_width(*rows)) {
            err << "column " << n << " is past the last column with a text (" << sheet_used_width(*rows) << ")\n";
            return 1;
        }
    } else {
        const auto column = find_column(*rows, given, err);
        if (!column)
            return 1;
        // Refused before the subtraction below, which would wrap around for an unsigned 0.
        if (*column == 0) {
            err << "column 0 holds the keys\n";
            return 1;
        }
        // A heading found in sheet column 3 gives n = 2, the same as passing 2 on the command
        // line.
        n = *column - 1;
    }
    // The English table goes along to fill empty cells; the two lists below tell those filled from
    // it apart from those empty in English too.
    InterfaceImport imported = quelt_csv_interface_process(*rows, n, language_interface_locale_en());
    for (const std::string& warning : imported.warnings)
        out << "warning: " << warning << "\n";
    list(out, "empty, the English text taken", imported.filled);
    list(out, "empty, and empty in English as well", imported.left_empty);
    if (!imported.problems.empty()) {
        for (const std::string& problem : imported.problems)
            err << path.string() << ": " << problem << "\n";
        err << imported.problems.size() << " problem(s); nothing was written\n";
        return 1;
    }
    // The output name is built from `n`, so a column gives the same file whether named by number
    // or by code.
    const std::string file = interface_import_output_name(path.filename().string(), n);
    std::string error;
    if (!tool_write_file(dir / file, quelt_interface_array_export(imported), error)) {
        err << error << "\n";
        return 1;
    }
    out << "wrote " << (dir / file).string() << ": " << imported.entries.size() << " keys\n";
    return 0;
}

}  // namespace tolvane::plot_tools
