# Runs a command in a tmux pane for lib.sh: notes the terminal mode before and
# after, and the exit status, then keeps the pane open for capture-pane.
dir=$1
shift
stty -g >"$dir/stty.before"
"$@"
status=$?
stty -g >"$dir/stty.after"
echo "$status" >"$dir/status"
exec sleep 600
