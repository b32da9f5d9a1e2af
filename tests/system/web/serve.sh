# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the page's test and its benchmark: serve SITE RUN serves the
# folder SITE with nginx on this machine's loopback, on a port no one listens
# on (from 18000 up), as nginx.conf.in says, the server's files in RUN; it
# sets served_url and served_pid. Every server started so ends with the
# script.
servers=()
serve() {
  local site=$1 run=$2 port=18000
  mkdir -p "$run"
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
    port=$((port + 1))
  done
  sed -e "s|@RUN@|$run|g" -e "s|@ROOT@|$site|g" -e "s|@PORT@|$port|g" \
    "$(dirname "${BASH_SOURCE[0]}")/nginx.conf.in" >"$run/nginx.conf"
  nginx -c "$run/nginx.conf" -e "$run/error.log" &
  served_pid=$!
  servers+=("$served_pid")
  for _ in $(seq 100); do
    [[ -s $run/nginx.pid ]] && break
    kill -0 "$served_pid" 2>/dev/null || { echo "nginx did not start:" >&2; cat "$run/error.log" >&2; exit 1; }
    sleep 0.1
  done
  served_url="http://127.0.0.1:$port/"
}
# A server a test has stopped already is no failure: under set -e a failed
# kill here would end the script with 1 after every check passed.
stop_servers() {
  local server
  for server in "${servers[@]}"; do
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  done
}
trap stop_servers EXIT
trap 'exit 1' INT TERM
