import { useEffect, useState, type DependencyList, type Dispatch, type SetStateAction } from 'react';
import { useNotices } from './notices/useNotices';

/**
 * What a screen shows, read from the core when it opens and again whenever
 * `deps` (what `read` asks with) change; null until the first answer. A failed
 * read keeps what is shown and says so: `failurePrefix` and the error; a
 * first read that fails shows `shownOnFailure` when given, rather than
 * loading for ever. `reload` reads again after a change; `set` takes a
 * fresher answer a command returned, sparing a read.
 */
export function useLoaded<T>(
  read: () => Promise<T>,
  deps: DependencyList,
  failurePrefix: string,
  shownOnFailure?: T,
): [value: T | null, reload: () => Promise<void>, set: Dispatch<SetStateAction<T | null>>] {
  const notify = useNotices();
  const [value, setValue] = useState<T | null>(null);
  const reload = () =>
    read().then(setValue, (err: unknown) => {
      if (shownOnFailure !== undefined) setValue((current) => current ?? shownOnFailure);
      notify.error(failurePrefix, err);
    });
  useEffect(() => {
    void reload();
    // `read` and `reload` are new closures every render; `deps` say when what they ask changed.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [notify, failurePrefix, ...deps]);
  return [value, reload, setValue];
}
