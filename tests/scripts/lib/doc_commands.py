"""The shell commands a Markdown page shows: indented code blocks (a here-document's lines
stay with the command that opens it) and inline code spans that begin with a command.
Each command comes back as (page, text) with its whitespace squeezed."""
import re

# Inline code spans that name a command begin with one of these words.
COMMAND_WORDS = ("scripts/", "build/", "tools/", "tests/scripts/", "bench/", "assets/", "python3 ", "cmake ",
                 "jq ", "linkfall ", "playtest ", "levelgen ", "savetool ", "preview ", "appicon ",
                 "linkfall_synth ", "linkfall_spritebake ", "devserver ", "devserver", "reports ")


def squeeze(text):
    return re.sub(r"\s+", " ", text).strip()


def block_commands(lines):
    out, i = [], 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("    ") and line.strip() and (i == 0 or not lines[i - 1].strip()
                                                          or lines[i - 1].startswith("    ")):
            text = line[4:]
            heredoc = re.search(r"<<'?(\w+)'?", text)
            if heredoc:
                end = heredoc.group(1)
                while i + 1 < len(lines) and lines[i + 1].strip() != end:
                    i += 1
                    text += "\n" + lines[i][4:]
                i += 1
                text += "\n" + end
                out.append(text)
            else:
                out.append(squeeze(text.split("  # ")[0].split(" # ")[0]))
        i += 1
    return out


def inline_commands(text):
    spans = re.findall(r"`([^`\n]+)`", text)
    return [squeeze(s) for s in spans if s.startswith(COMMAND_WORDS) and " " in s.strip()
            or s.strip() in ("scripts/run", "scripts/test", "scripts/web", "scripts/web_test", "scripts/bench")]


def page_commands(path):
    text = open(path).read()
    # table rows hold code spans too; the indented blocks come from the page's lines
    lines = text.split("\n")
    seen, out = set(), []
    for c in block_commands(lines) + inline_commands(text):
        if c not in seen:
            seen.add(c)
            out.append(c)
    return out


def linked_pages(readme):
    return sorted(set(re.findall(r"\]\((docs/[\w./-]+\.md)\)", open(readme).read())))
