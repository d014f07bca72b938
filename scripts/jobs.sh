#!/usr/bin/env bash
# Prints how many jobs a build or test run should start: the processors this process may
# use (nproc), fewer when a CPU quota (cgroup v2 cpu.max, or v1 cfs quota) allows less, so
# a container that shows all the host's cores but gets two of them is not asked for more.
set -euo pipefail
cores=$(nproc)
quota="" period=""
if [ -r /sys/fs/cgroup/cpu.max ]; then
  read -r quota period < /sys/fs/cgroup/cpu.max || true
elif [ -r /sys/fs/cgroup/cpu/cpu.cfs_quota_us ]; then
  quota=$(cat /sys/fs/cgroup/cpu/cpu.cfs_quota_us)
  period=$(cat /sys/fs/cgroup/cpu/cpu.cfs_period_us)
fi
if [[ "$quota" =~ ^[0-9]+$ && "$period" =~ ^[0-9]+$ && "$period" -gt 0 ]]; then
  allowed=$(((quota + period - 1) / period))
  if [ "$allowed" -lt "$cores" ]; then cores=$allowed; fi
fi
if [ "$cores" -lt 1 ]; then cores=1; fi
echo "$cores"
