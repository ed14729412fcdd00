#!/usr/bin/env bash
# Installs what is missing, builds the client and the tools, starts the local game server in the
# background and the client against it. The server stops when the client exits; the client's exit
# code is this script's. Arguments are passed on to the client (for example --lang ja).
#
# The local server speaks plain TCP on 127.0.0.1, so the client runs with --nossl: nothing about the
# client's trust in certificates is changed for this. A local server-information file without a
# downtime message stands in for the web host's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release

bin="$root/build/release"
run_dir=$(mktemp -d "${TMPDIR:-/tmp}/jadewick-run.XXXXXX")
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$run_dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$bin/tools/local_game_server" --port 0 --port-file "$run_dir/port" &
server_pid=$!
for _ in $(seq 100); do
  [ -s "$run_dir/port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "run.sh: the local game server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$run_dir/port" ] || { echo "run.sh: the local game server did not start" >&2; exit 1; }
port=$(cat "$run_dir/port")

cat > "$run_dir/server_info.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<info><downtime><server-down down="false"/></downtime></info>
EOF

# The web engine's sandbox cannot run as root; only then is it switched off, never by the client.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
client=("$bin/src/client" --nossl --serverinfo "file://$run_dir/server_info.xml" "127.0.0.1:$port" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display; the client runs on a virtual one (xvfb-run)" >&2
  client=(xvfb-run -a -s "-screen 0 1280x1024x24" "${client[@]}")
fi
set +e
"${client[@]}"
status=$?
set -e
exit "$status"
