#!/usr/bin/env bash
# Installs what is missing, builds the client and the tools, starts the local chat server (when
# prosody is installed) and the local game server in the background and the client against them.
# The servers stop when the client exits; the client's exit code is this script's. Arguments are
# passed on to the client (for example --lang ja), except --keep-servers: then the servers outlive the
# client, and the script offers to start the client again against them until its input ends.
#
# The local servers speak plain TCP on 127.0.0.1, so the client runs with --nossl: nothing about the
# client's trust in certificates is changed for this. The game server's web host (its demo account
# pages, plain HTTP on 127.0.0.1) is the client's --httphost; a local server-information file without
# a downtime message stands in for the one a real web host serves. The run's chat secret lives in a file of the run's
# private folder (mode 0600) that both servers read; it is removed with the folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
keep_servers=false
client_args=()
for arg in "$@"; do
  if [ "$arg" = --keep-servers ]; then
    keep_servers=true
  else
    client_args+=("$arg")
  fi
done
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release

bin="$root/build/release"
run_dir=$(mktemp -d "${TMPDIR:-/tmp}/jadewick-run.XXXXXX")
server_pid=
chat_pid=
cleanup() {
  # The chat server stops its Prosody by its process id on the way out.
  for pid in $server_pid $chat_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$run_dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits for a server's port file; fails when the server ends first or takes longer than $3 tenths of a second.
wait_for_port() {
  local file=$1 pid=$2 tenths=$3
  for _ in $(seq "$tenths"); do
    [ -s "$file" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$file" ]
}

chat_args=()
if command -v prosody >/dev/null; then
  "$bin/tools/local_chat_server" --credential-file "$run_dir/chat-credential" --port-file "$run_dir/chat-port" &
  chat_pid=$!
  if wait_for_port "$run_dir/chat-port" "$chat_pid" 300; then
    chat_args=(--chat-server "localhost:$(cat "$run_dir/chat-port")" --chat-credential "$run_dir/chat-credential")
  else
    echo "run.sh: the local chat server did not start; the client runs without chat" >&2
    kill "$chat_pid" 2>/dev/null || true
    wait "$chat_pid" 2>/dev/null || true
    chat_pid=
  fi
else
  echo "run.sh: prosody is not installed; the client runs without chat" >&2
fi

"$bin/tools/local_game_server" --port 0 --port-file "$run_dir/port" --web-port-file "$run_dir/web-port" \
  "${chat_args[@]}" &
server_pid=$!
wait_for_port "$run_dir/port" "$server_pid" 100 || { echo "run.sh: the local game server did not start" >&2; exit 1; }
port=$(cat "$run_dir/port")
web_port=$(cat "$run_dir/web-port")

cat > "$run_dir/server_info.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<info><downtime><server-down down="false"/></downtime></info>
EOF

# The web engine's sandbox cannot run as root; only then is it switched off, never by the client.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
client=("$bin/src/client" --nossl --httphost "127.0.0.1:$web_port" --serverinfo "file://$run_dir/server_info.xml"
        "127.0.0.1:$port" "${client_args[@]}")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display; the client runs on a virtual one (xvfb-run)" >&2
  client=(xvfb-run -a -s "-screen 0 1280x1024x24" "${client[@]}")
fi
set +e
while :; do
  "${client[@]}"
  status=$?
  "$keep_servers" || break
  echo "run.sh: the client ended (exit code $status); the servers keep running." >&2
  echo "run.sh: press Return to start the client again, Ctrl+D to stop the servers." >&2
  read -r || break
done
set -e
exit "$status"
