# bash completion for quorel-cli
_quorel_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --way | --target | --jobs | --targets)
            return  # a number, or A-B
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--way --target --json --batch --full --survey --jobs --targets -h --help --version" -- "$cur"))
    fi
}
complete -F _quorel_cli quorel-cli
