# bash completion for quorel-cli
_quorel_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --way | --target | --ways | --max-ways | --jobs | --targets | --check | --seed)
            return  # a number, A-B, or the text of a way
            ;;
        --large)
            COMPREPLY=($(compgen -W "0 1 2 3 4" -- "$cur"))
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--way --target --ways --max-ways --check --json --batch --full --survey --jobs --targets --draw --large --seed -h --help --version" -- "$cur"))
    fi
}
complete -F _quorel_cli quorel-cli
