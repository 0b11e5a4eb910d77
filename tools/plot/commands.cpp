/*
 * Runs each command of the plot tools: it reads the command's options from plot_run, hands the
 * work to the quelt_ functions and turns the outcome into an exit status. A command that writes a
 * file checks its options first and only then asks plot_run::output for a path, so refused options
 * leave no folder behind. Language columns pass through the shared context from self():
 * plot_export_langs_set fills it, and the row writers read it later. Findings counted there are
 * not looked at here; main turns a "done" into "findings" when there are some.
 */
#include "tools/plot/commands.h"

#include <cstdio>

#include "tools/plot/plot_tools.h"

namespace tolvane::plot_tools {

namespace {

// Without --from the default start is returned; nothing comes back only for a value that does not
// parse, so callers can treat it as a usage error.
std::optional<plot_walk_start> walk_start(const plot_run& run) {
    const std::optional<std::string> from = run.option("--from");
    if (!from)
        return plot_walk_start{};
    std::optional<plot_walk_start> start = plot_walk_start_parse(*from);
    if (!start)
        std::fprintf(stderr, "--from %s: not TAB:ID\n", from->c_str());
    return start;
}

// The code becomes part of a table's file name, so exactly two lower-case ASCII letters pass: "ru"
// does, while "RU", "rus" and an empty code do not.
bool is_lang_code(std::string_view code) {
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}

// A file name for the export, inside the output folder: no folders, no "..".
bool is_plain_file_name(std::string_view name) {
    // An empty name is refused because joining it to the output folder would give the folder
    // itself. Both kinds of slash are refused on every platform.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

}  // namespace

std::optional<std::string> plot_run::option(std::string_view name) const {
    const auto found = options.find(name);
    if (found == options.end())
        return std::nullopt;
    return found->second;
}

// The path is recorded when it is handed out, before anything is written to it; main prints the
// recorded paths after the command. Callers pass a bare file name, since joining an absolute one
// would replace out_dir.
std::optional<std::filesystem::path> plot_run::output(std::string_view file_name) {
    std::error_code code;
    // An existing folder makes this return false without an error, so the error code is tested and
    // not the result.
    std::filesystem::create_directories(out_dir, code);
    if (code) {
        std::fprintf(stderr, "%s: cannot be made (%s)\n", out_dir.string().c_str(), code.message().c_str());
        return std::nullopt;
    }
    std::filesystem::path path = std::filesystem::absolute(out_dir / std::string(file_name));
    written.push_back(path);
    return path;
}

bool plot_export_langs_set(const plot_run& run) {
    plot_context& context = self();
    // Cleared first, so without --langs the export has no language columns. After a bad code the
    // ones before it stay in the context; callers must stop on false.
    context.export_langs.clear();
    context.export_tables.clear();
    const std::optional<std::string> langs = run.option("--langs");
    if (!langs)
        return true;
    std::string_view rest = *langs;
    // For "en,ru" the first pass takes "en" and drops three characters, the second finds no comma,
    // takes "ru" and ends. A trailing comma leaves an empty last code, which is refused.
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view code = rest.substr(0, comma);
        if (!is_lang_code(code)) {
            std::fprintf(stderr, "--langs %s: \"%s\" is not a language code\n", langs->c_str(),
                         std::string(code).c_str());
            return false;
        }
        context.export_langs.emplace_back(code);
        // English needs no table because its column repeats the node's own text.
        if (code != "en")
            context.export_tables[std::string(code)] =
                story_text_table_read("plot/story_text_" + std::string(code) + ".json");
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return true;
}

// Labels are compared by their groups of digits, so --find 3-2 finds a start labelled "D3 N2". The
// groups are text: "03" does not equal "3". With --find the first match ends the command.
int plot_command_branches(plot_run& run) {
    const std::vector<const plot_node*> starts = quelt_get_list_of_linked_phrases();
    const std::optional<std::string> find = run.option("--find");
    const std::vector<std::string> wanted =
        find ? quelt_linked_phrase_parse(*find) : std::vector<std::string>{};
    for (const plot_node* start : starts) {
        const std::vector<std::string> groups = quelt_linked_phrase_parse(start->short_name.value_or(""));
        if (find && groups != wanted)
            continue;
        std::string line =
            start->tab_name + "\t" + std::to_string(start->id) + "\t" + start->short_name.value_or("");
        // The groups form a fourth column such as "3-2"; a label without digits gets no such
        // column.
        for (std::size_t i = 0; i < groups.size(); ++i)
            line += (i ? "-" : "\t") + groups[i];
        std::printf("%s\n", line.c_str());
        if (find)
            return plot_status_done;
    }
    if (find) {
        std::fprintf(stderr, "no branch starts at %s\n", find->c_str());
        return plot_status_findings;
    }
    return plot_status_done;
}

int plot_command_branch_export(plot_run& run) {
    if (!plot_export_langs_set(run))
        return plot_status_usage;
    const std::optional<std::filesystem::path> path = run.output("plot_export.csv");
    if (!path)
        return plot_status_findings;
    quelt_process_plot(*path);
    return plot_status_done;
}

int plot_command_dialogs(plot_run& run) {
    const std::optional<std::filesystem::path> path = run.output("dialogs.txt");
    if (!path)
        return plot_status_findings;
    quelt_export_all_dialogs(*path);
    return plot_status_done;
}

int plot_command_blockers(plot_run& run) {
    const std::optional<plot_walk_start> start = walk_start(run);
    if (!start)
        return plot_status_usage;
    quelt_check_blockers(*start);
    return plot_status_done;
}

int plot_command_story_export(plot_run& run) {
    const std::optional<plot_walk_start> start = walk_start(run);
    if (!start || !plot_export_langs_set(run))
        return plot_status_usage;
    // Checked before run.output, which makes the folder and records the path.
    const std::string name = run.option("--name").value_or("story_export.csv");
    if (!is_plain_file_name(name)) {
        std::fprintf(stderr, "--name %s: a file name without folders\n", name.c_str());
        return plot_status_usage;
    }
    const std::optional<std::filesystem::path> path = run.output(name);
    if (!path)
        return plot_status_findings;
    plot_file file;
    plot_file_open(file, *path);
    plot_file_write_row(file, plot_story_export_header());
    // The walk adds its rows to the file in memory, after the header; the disk is touched only by
    // plot_file_close.
    const plot_walk_lists lists = quelt_save_plot_for_translate(*start, file);
    plot_file_close(file);
    // Unreached phrases are reported on stderr and do not change the status returned here.
    const std::vector<const plot_node*> unreached = plot_walk_unreached(lists);
    for (const plot_node* node : unreached)
        std::fprintf(stderr, "not reached: %s %lld\n", node->tab_name.c_str(),
                     static_cast<long long>(node->id));
    std::fprintf(stderr, "%zu text phrases not reached from %s %s\n", unreached.size(), start->tab.c_str(),
                 plot_number_text(start->id).c_str());
    std::fprintf(stderr, "the walk nested %zu deep (%zu frames)\n", lists.recursive_depth_max,
                 lists.depth_max);
    return plot_status_done;
}

int plot_command_lint(plot_run&) {
    return quelt_stupid_process_plot() == 0 ? plot_status_done : plot_status_findings;
}

int plot_command_missing(plot_run& run) {
    const std::optional<std::string> lang = run.option("--lang");
    const std::optional<std::string> table_file = run.option("--table");
    // Equal means both options were given or neither was; exactly one is needed.
    if (lang.has_value() == table_file.has_value()) {
        std::fprintf(stderr, "missing: give --lang CODE or --table FILE\n");
        return plot_status_usage;
    }
    StoryTextTable table;
    if (lang) {
        if (!is_lang_code(*lang)) {
            std::fprintf(stderr, "--lang %s: not a language code\n", lang->c_str());
            return plot_status_usage;
        }
        table = story_text_table_read("plot/story_text_" + *lang + ".json");
    } else {
        std::string error;
        std::optional<StoryTextTable> read = plot_story_text_table_from_file(*table_file, error);
        if (!read) {
            std::fprintf(stderr, "%s\n", error.c_str());
            // An unreadable table counts as refused input, while a malformed --lang code is a
            // usage error.
            return plot_status_findings;
        }
        table = std::move(*read);
    }
    return quelt_check_missing_topics(table) == 0 ? plot_status_done : plot_status_findings;
}

int plot_command_reputation(plot_run&) {
    quelt_reputation_process_plot();
    return plot_status_done;
}

}  // namespace tolvane::plot_tools
