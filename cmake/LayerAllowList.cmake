# Includes that go against cmake/Layers.cmake but cannot go yet, each as
# "file|header" relative to src/, with why it stays. The list only
# shrinks: the check fails on an entry whose include has gone.
set(EG_LAYER_ALLOWED
)
