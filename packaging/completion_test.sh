#!/usr/bin/env bash
# Checks owezap-cli's bash completion against the program's own help: at each place
# the completion offers exactly the commands, options and choices that --help names,
# and every value it offers for --method and --kind is one owezap-cli takes.
#   packaging/completion_test.sh OWEZAP_CLI COMPLETION BASH_COMPLETION
set -uo pipefail
cli=$1
# shellcheck source=/usr/share/bash-completion/bash_completion
source "$3"
# shellcheck source=resources/owezap-cli.bash-completion
source "$2"
sample=$(cd "$(dirname "$0")/../tests/data" && pwd)/sample_debts.dbt
work=$(mktemp -d "${TMPDIR:-/tmp}/owezap-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# The words the completion offers after the words given (the last is the one typed).
offered() {
    COMP_WORDS=(owezap-cli "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _owezap_cli owezap-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort -u
}

# The first column of one section of a help text ("Options:", "Subcommands:"), with
# "-o,--output" as two words.
section_words() {
    awk -v section="$1" '
        /^[A-Za-z].*:$/ { inside = ($0 == section); next }
        inside && /^  [^ ]/ { split($1, names, ","); for (i in names) print names[i] }
    ' | sort -u
}

# The choices a positional shows as TEXT:{a,b,c}.
positional_choices() {
    sed -n 's/.*:{\([^}]*\)}.*/\1/p' | tr ',' '\n' | sort -u
}

same() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" != "$actual" ]; then
        echo "completion of $what differs from the help (< help, > completion):"
        diff <(echo "$expected") <(echo "$actual") | grep '^[<>]'
        failures=$((failures + 1))
    fi
}

help=$("$cli" --help) || { echo "owezap-cli --help failed"; exit 1; }
commands=$(section_words Subcommands: <<<"$help")
[ -n "$commands" ] || { echo "owezap-cli --help names no command"; exit 1; }
same "owezap-cli" "$(sort -u <(echo "$commands") <(section_words Options: <<<"$help"))" "$(offered '')"

for command in $commands; do
    help=$("$cli" "$command" --help) || { echo "owezap-cli $command --help failed"; exit 1; }
    same "owezap-cli $command -" "$(section_words Options: <<<"$help")" "$(offered "$command" -)"
    choices=$(positional_choices <<<"$help")
    if [ -n "$choices" ]; then
        same "owezap-cli $command" "$choices" "$(offered "$command" '')"
    fi
done

for method in $(offered amortize --method ''); do
    "$cli" amortize "$sample" --extra 100 --method "$method" --today 2026-12-20 --dir "$work" >/dev/null 2>"$work/err" \
        || { echo "owezap-cli amortize refuses the offered --method $method: $(cat "$work/err")"; failures=$((failures + 1)); }
done
for kind in $(offered export --kind ''); do
    QT_QPA_PLATFORM=offscreen "$cli" export "$sample" --extra 100 --kind "$kind" -o "$work/out" --today 2026-12-20 \
        >/dev/null 2>"$work/err" \
        || { echo "owezap-cli export refuses the offered --kind $kind: $(cat "$work/err")"; failures=$((failures + 1)); }
done
if [ -z "$(offered amortize --method '')" ] || [ -z "$(offered export --kind '')" ]; then
    echo "the completion offers no value for --method or --kind"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "completion test: every command, option and choice of the help is offered, and only those"
