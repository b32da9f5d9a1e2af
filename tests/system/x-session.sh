# SPDX-License-Identifier: GPL-3.0-or-later
# A display of its own for the checks that run the real program, and for the
# screenshot tool. Source this file from a bash script, then:
#
#   x_session_start [WM [ARG…]]      Xvfb (1024×768, or x_session_size) on a
#                                    display number nobody holds, with a
#                                    window manager (openbox, xfwm4, or any
#                                    command) if one is named; exports DISPLAY
#   x_session_run PROGRAM [ARG…]     starts the program in the background as a
#                                    desktop would (X11, UTF-8), whatever the
#                                    caller's Qt, scaling and locale settings;
#                                    sets program_pid
#   within SECONDS COMMAND [ARG…]    runs COMMAND until it succeeds; fails
#                                    after SECONDS
#   window_of ROLE                   the program's window of that role (Form1 …)
#   window_with PROPERTY REGEX       the program's window whose PROPERTY
#                                    (as xprop prints it) matches REGEX
#   frame_of WINDOW                  the window's outer frame: x y width height
#                                    (fails while the window manager has not
#                                    said how wide its frame is)
#   centred WINDOW                   the outer frame is centred on the
#                                    screen, to the pixel
#
# Everything it started is ended, and its scratch folder x_session_dir
# removed, when the script exits.

# The tools read and print window titles and properties in UTF-8, whatever the
# caller's locale (C.UTF-8 is part of every Debian system).
export LC_ALL=C.UTF-8

x_session_dir=$(mktemp -d)
x_session_pids=()
x_session_cleanup() {
  local status=$?
  local pid
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    kill "${x_session_pids[i]}" 2>/dev/null || true
  done
  for pid in "${x_session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$x_session_dir"
  return "$status"
}
trap x_session_cleanup EXIT

# Ceilings are long so that a loaded machine passes; a state that comes sooner
# ends the wait at once.
within() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Names the first tool of the list that is not installed.
x_session_missing() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool"; return 0; }
  done
  return 1
}

x_session_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# A display number nobody holds: no lock file, no socket in the file system
# or in the abstract namespace (where an X server in a chroot shows only).
x_session_free_display() {
  [[ ! -e /tmp/.X$1-lock && ! -e /tmp/.X11-unix/X$1 ]] \
    && ! grep -q " @/tmp/.X11-unix/X$1\$" /proc/net/unix
}

x_session_start() {
  local display xvfb
  # Below 100: the no-display check keeps numbers from 1000 up for itself.
  for ((display = 1; display < 100; display++)); do
    x_session_free_display "$display" || continue
    # -displayfd: the server writes its number once it accepts connections;
    # one that loses the number to another server started meanwhile ends.
    # -noreset: a client that comes and goes (another test looking for a free
    # display) must not make the server start over under the next one.
    : >"$x_session_dir/display"
    Xvfb ":$display" -displayfd 3 -noreset -screen 0 "${x_session_size:-1024x768}x24" -nolisten tcp \
      3>"$x_session_dir/display" 2>"$x_session_dir/xvfb.log" &
    xvfb=$!
    within 60 eval '[[ -s $x_session_dir/display ]] || ! kill -0 $xvfb' || true
    if [[ -s $x_session_dir/display ]]; then
      x_session_pids+=("$xvfb")
      break
    fi
    kill "$xvfb" 2>/dev/null || true
  done
  [[ -s $x_session_dir/display ]] \
    || { echo "Xvfb did not start: $(cat "$x_session_dir/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$display"
  (($#)) || return 0
  # The window manager, and the services its bus starts, keep their settings,
  # caches and logs in a home of the session's own, not in the caller's.
  mkdir -p "$x_session_dir/wm-home"
  local own_home=(env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME
                  HOME="$x_session_dir/wm-home")
  if [[ $1 == xfwm4 ]]; then
    # xfwm4 takes its settings over a session bus: one of the session's own,
    # ended with it (dbus-run-session, ended, leaves its bus running).
    "${own_home[@]}" dbus-daemon --session --nofork --print-address=3 3>"$x_session_dir/bus" 2>/dev/null &
    x_session_pids+=($!)
    within 60 test -s "$x_session_dir/bus" \
      || { echo "no session bus for xfwm4" >&2; return 1; }
  fi
  case $1 in
    # Without its iconify animation: a window being minimised or restored is
    # viewable, and may be active, while its frame still slides, so a click
    # placed by the window's position would land elsewhere.
    openbox) sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
               /etc/xdg/openbox/rc.xml >"$x_session_dir/openbox.xml"
             exec "${own_home[@]}" openbox --sm-disable --config-file "$x_session_dir/openbox.xml" ;;
    # No compositing (a virtual display has no acceleration) and no
    # accessibility bridge.
    xfwm4) DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$x_session_dir/bus") NO_AT_BRIDGE=1 \
             exec "${own_home[@]}" xfwm4 --compositor=off --sm-client-disable ;;
    *) exec "${own_home[@]}" "$@" ;;
  esac >"$x_session_dir/wm.log" 2>&1 &
  x_session_pids+=($!)
  within 60 x_session_wm_running \
    || { echo "$1 did not start: $(cat "$x_session_dir/wm.log")" >&2; return 1; }
}

x_session_run() {
  env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR \
    -u QT_FONT_DPI -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE \
    QT_QPA_PLATFORM=xcb "$@" >>"$x_session_dir/program.log" 2>&1 &
  program_pid=$!
  x_session_pids+=("$program_pid")
}

# The program's windows: those that carry its window class, wherever a window
# manager has put them.
x_session_windows() {
  xwininfo -root -tree | awk '/"mechanics-courseware" "/ { print $1 }'
}

window_with() {
  local id
  for id in $(x_session_windows); do
    if xprop -id "$id" "$1" 2>/dev/null | grep -Eq -- "$2"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

window_of() { window_with WM_WINDOW_ROLE "= \"$1\"\$"; }

frame_of() {
  local extents left right top bottom x y w h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS) && [[ $extents == *=* ]] || return 1
  read -r left right top bottom <<<"$(sed 's/.*= //; s/,//g' <<<"$extents")"
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                             /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

centred() {
  local frame x y w h
  frame=$(frame_of "$1") || return 1
  read -r x y w h <<<"$frame"
  # Twice the distance between the centres: an odd size leaves half a pixel.
  local dx=$((2 * x + w - 1024)) dy=$((2 * y + h - 768))
  ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}
