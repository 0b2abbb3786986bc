# bash completion for quorel-cli
_quorel_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --way | --target | --ways | --max-ways | --jobs | --targets | --check)
            return  # a number, A-B, or the text of a way
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--way --target --ways --max-ways --check --json --batch --full --survey --jobs --targets -h --help --version" -- "$cur"))
    fi
}
complete -F _quorel_cli quorel-cli
