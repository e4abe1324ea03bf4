# Sourced by the set-up scripts: apt with a configuration of its own (its source list, state
# and cache in one folder), so the machine's own apt sources stay untouched.
#   private_apt_use DIR < sources   the folder, and the deb822 source list read from stdin
#   private_apt TOOL ARGS...         apt-get or apt-cache on that configuration
#   private_apt_update ANNOUNCE...   reads the indexes when they are a day old or missing,
#                                    running ANNOUNCE... first; fails when the update fails

private_apt_use() {
    PRIVATE_APT=$1
    mkdir -p "$PRIVATE_APT/lists/partial" "$PRIVATE_APT/cache/archives/partial"
    cat > "$PRIVATE_APT/sources.sources"
}

private_apt() {
    local tool=$1; shift
    "$tool" -q -o Dir::Etc::SourceList="$PRIVATE_APT/sources.sources" -o Dir::Etc::SourceParts=- \
        -o Dir::State::Lists="$PRIVATE_APT/lists" -o Dir::Cache="$PRIVATE_APT/cache" \
        -o APT::Sandbox::User=root "$@"
}

private_apt_update() {
    local stamp="$PRIVATE_APT/lists/.updated"
    if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
        "$@"
        private_apt apt-get update >/dev/null || return 1
        touch "$stamp"
    fi
}
