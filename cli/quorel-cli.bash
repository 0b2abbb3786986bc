# bash completion for quorel-cli
_quorel_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --way | --target | --jobs | --targets | --seed)
            return  # a number, or A-B
            ;;
        --large)
            COMPREPLY=($(compgen -W "0 1 2 3 4" -- "$cur"))
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--way --target --json --batch --full --survey --jobs --targets --draw --large --seed -h --help --version" -- "$cur"))
    fi
}
complete -F _quorel_cli quorel-cli
